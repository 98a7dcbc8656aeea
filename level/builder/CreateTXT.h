#pragma once
#include <string>
#include <vector>

#include "engine/behaviour/Behaviour.h"

namespace eng {
class Label;
}

// The word-list builder: turns each level's master word files into its seven word lists.
// Its screen ("TextCreatesc") runs all passes when it starts; the quillmere-wordlists tool
// runs the same passes from the command line.
//
// Each list is written whole in one run, creating or replacing the file, so running the
// builder again over unchanged master files leaves the lists as they are.
class CreateTXT : public eng::Cloneable<CreateTXT, eng::Behaviour> {
public:
    int num = 0;          // level of the next pass; advanced after each pass
    int max = 0;          // number of passes (levels)
    std::string pt;       // output prefix; the level number is appended ("<assets>/level_")
    std::vector<std::string> CleareContent;  // pieces of the language processed last

    // What the last run did, for the screen and the tool.
    int written = 0;
    int failed = 0;
    // Shows that summary when wired (the builder's screen).
    eng::Label* status = nullptr;

    void start() override;
    // `max` passes from `num`, all seven languages each.
    void RunPasses();
    // One language of level `num`: `indexLanguage` is its master key ("e:"), `folderName`
    // its word-list file name ("en.txt").
    void ReadText(const std::string& indexLanguage, const std::string& folderName);
    // Reopens the builder's screen, which runs the passes again.
    void REload();
    bool invoke(std::string_view operation) override;

    // The word list for the pieces: every piece trimmed, empty ones left out.
    static std::string joinWords(const std::vector<std::string>& pieces, int* count = nullptr);
};
