#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "save/SaveValue.h"

// Watches the save file between frames and checks each change against what the game may do
// to it: the file decodes; coins move only by a solved word's coins, a hint's price or a
// reward's 10; each language's solved list holds distinct word indexes of its open level; a
// level counter rises only by one at a completed level or falls to 0 at a reset; the screen
// index stays within 0..4. Several saves in one frame are checked as one change.
class SaveInvariants {
public:
    explicit SaveInvariants(std::string savePath);

    // Call after every frame with the screen then shown. The level whose prices apply is the
    // one being played (LevelBulding::indexT) and the language the current one
    // (LangList::translate).
    void afterFrame(int screen);

    const std::vector<std::string>& failures() const { return failures_; }
    long saves() const { return saves_; }
    long wordsSolved() const { return wordsSolved_; }
    long levelsCompleted() const { return levelsCompleted_; }
    long resets() const { return resets_; }
    long hintsBought() const { return hintsBought_; }
    long rewards() const { return rewards_; }
    const std::optional<SaveValue>& last() const { return last_; }

private:
    struct Stamp {
        uint64_t inode = 0, size = 0;
        int64_t mtimeNs = 0;
        bool present = false;
        bool operator==(const Stamp&) const = default;
    };
    Stamp stamp() const;
    void check(const SaveValue& before, const SaveValue& after);
    void fail(std::string what);

    std::string path_;
    Stamp stamp_;
    std::optional<SaveValue> last_;
    std::vector<std::string> failures_;
    long frame_ = 0;
    long saves_ = 0, wordsSolved_ = 0, levelsCompleted_ = 0, resets_ = 0, hintsBought_ = 0, rewards_ = 0;
};
