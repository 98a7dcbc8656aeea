/*
 * Watches the save file and checks that each change to it can be explained by play. afterFrame()
 * compares a cheap file stamp, decodes the file only when the stamp differs, and passes the
 * previous and the new record to check(). That judges the step between the two records and the new
 * state by itself, and counts words, levels, hints, rewards and resets on the way. A broken rule
 * is added to failures_ and checking goes on. The language and level being played are read from
 * the game's own globals, so the call belongs right after the frame that may have saved.
 */
#include "tools/monkey/SaveInvariants.h"

#include <sys/stat.h>

#include <algorithm>
#include <set>

#include "data/LangList.h"
#include "data/TranslateVariableText.h"
#include "engine/files/Files.h"
#include "engine/text/FalseRestrictWarning.h"
#include "menus/LevelBulding.h"
#include "save/SaveCodec.h"
#include "save/SavesValuesData.h"

namespace {

using T = TranslateVariableText;

// The counter equals kLevels once the last level is done, and a broken save may hold anything;
// clamping keeps the lookup inside the table. The range itself is checked in check().
int words(int level) { return T::wordsInLevel[static_cast<size_t>(std::clamp(level, 0, T::kLevels - 1))]; }

std::string list(const std::vector<int32_t>& v) {
    std::string s = "[";
    QUILLMERE_FALSE_RESTRICT_OFF  // a false alarm of GCC 12, see the header
    for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + std::to_string(v[i]);
    QUILLMERE_FALSE_RESTRICT_ON
    return s + "]";
}

bool appendedOne(const std::vector<int32_t>& before, const std::vector<int32_t>& after) {
    // The size test comes first because std::equal reads as many elements of after as before has.
    // [2,0] to [2,0,3] passes; [2,0] to [0,2,3] does not.
    return after.size() == before.size() + 1 && std::equal(before.begin(), before.end(), after.begin());
}

}  // namespace

SaveInvariants::SaveInvariants(std::string savePath) : path_(std::move(savePath)) {}

SaveInvariants::Stamp SaveInvariants::stamp() const {
    struct stat st{};
    if (::stat(path_.c_str(), &st) != 0) return {};
    // Inode, size and time in nanoseconds together reveal a replaced file as well as one rewritten
    // in place with the same length.
    return {static_cast<uint64_t>(st.st_ino), static_cast<uint64_t>(st.st_size),
            static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec, true};
}

void SaveInvariants::fail(std::string what) {
    failures_.push_back("frame " + std::to_string(frame_) + ": " + std::move(what));
}

void SaveInvariants::afterFrame(int screen) {
    ++frame_;
    if (screen < 0 || screen > 4) fail("screen index " + std::to_string(screen) + " is outside 0..4");
    Stamp now = stamp();
    if (now == stamp_) return;
    // Stored before the file is read, so an unreadable or undecodable file is reported once and
    // not again on every frame until it changes.
    stamp_ = now;
    if (!now.present) {
        // Having no file is fine until a first record has been read.
        if (last_) fail("the save file is gone");
        return;
    }
    auto bytes = eng::Files::readAll(path_);
    if (!bytes) {
        fail("the save file cannot be read");
        return;
    }
    auto decoded = SaveCodec::decode(*bytes);
    if (decoded.status != SaveCodec::Decoded::Status::Record) {
        fail("the save file does not decode: " + decoded.reason);
        return;
    }
    SaveValue after;
    decoded.record->moveInto(after);
    ++saves_;
    // The first record has nothing to be compared with and becomes the baseline. Later ones
    // replace it even after a failure, so one bad step is not reported again with the next save.
    if (last_) check(*last_, after);
    last_ = std::move(after);
}

void SaveInvariants::check(const SaveValue& before, const SaveValue& after) {
    const int lang = LangList::translate;
    // The level whose word reward and hint prices explain the coins below; clamped because it
    // indexes those tables.
    const int level = std::clamp(LevelBulding::indexT, 0, T::kLevels - 1);
    int solvedNow = 0;
    for (int L = 0; L < SaveValue::kLanguages; ++L) {
        const std::string in = " (language " + std::to_string(L) + ")";
        const int p0 = before.progress_ended_levels[L], p1 = after.progress_ended_levels[L];
        const auto &s0 = before.indexSolvedWords[L], &s1 = after.indexSolvedWords[L];
        const bool listsEmpty = s1.empty() && after.indexTakeHintSmall[L].empty() &&
                                after.indexTakeHint[L].empty() && after.iTHS[L].empty();
        // The counter may stay, rise by one or fall to 0; other steps are failures. When it stays,
        // the solved words may be unchanged, gain one at the end in the language being played, or
        // be emptied by a reset.
        if (p1 == p0) {
            if (s1 == s0) {
            } else if (appendedOne(s0, s1) && L == lang) {
                ++solvedNow;
            } else if (s1.empty() && p1 == 0 && listsEmpty) {
                // A reset on the first level leaves the counter at 0, so the emptied lists are its
                // only sign.
                ++resets_;
            } else {
                fail("solved words went from " + list(s0) + " to " + list(s1) + in);
            }
        } else if (p1 == p0 + 1) {
            const size_t w = static_cast<size_t>(words(p0));
            if (L != lang) fail("a level was completed in a language not being played" + in);
            if (p0 >= T::kLevels) fail("the level counter rose past the last level to " + std::to_string(p1) + in);
            // The last word may be saved together with the completion or before it. For a level of
            // 5 words, 4 solved before means the fifth came with this save, and 5 means an earlier
            // save already held it.
            if (s0.size() + 1 != w && s0.size() != w)
                fail("level " + std::to_string(p0) + " was completed with " + std::to_string(s0.size()) +
                     " of its " + std::to_string(w) + " words solved" + in);
            if (!listsEmpty || !after.falseName[L].empty())
                fail("the completed level's lists were not emptied" + in);
            // Counts the last word only when it came with this save, so that its coins are
            // expected once.
            if (s0.size() + 1 == w) ++solvedNow;
            ++levelsCompleted_;
        } else if (p1 == 0) {
            if (!listsEmpty) fail("a reset left solved words or hints" + in);
            ++resets_;
        } else {
            fail("the level counter went from " + std::to_string(p0) + " to " + std::to_string(p1) + in);
        }

        // The state itself.
        if (p1 < 0 || p1 > T::kLevels) fail("level counter " + std::to_string(p1) + in);
        const int n = words(p1);
        std::set<int32_t> seen;
        for (int32_t k : s1) {
            // With the counter at kLevels no level is open, so any solved word breaks the rule,
            // even though words() still returns the last level's count.
            if (k < 0 || k >= n || (p1 >= T::kLevels))
                fail("solved word " + std::to_string(k) + " is not a word of open level " + std::to_string(p1) + in);
            if (!seen.insert(k).second) fail("word " + std::to_string(k) + " is solved twice: " + list(s1) + in);
        }
        if (after.indexTakeHintSmall[L].size() != after.iTHS[L].size())
            fail("the hinted words and their slice counts differ in length" + in);
    }
    wordsSolved_ += solvedNow;

    const int64_t delta = static_cast<int64_t>(after.coins) - before.coins;
    const int64_t earned = static_cast<int64_t>(solvedNow) * T::getCoinc[static_cast<size_t>(level)];
    bool explained = false;
    // Tries the six sums of no hint, a small or a big one, with or without the reward of 10, and
    // counts the first that fits. If a word earned 5 and a small hint cost 20, a change of -15 is
    // a word and a hint, and -5 is those two plus a reward.
    for (int64_t price : {0, T::smallHint[static_cast<size_t>(level)], T::bigHint[static_cast<size_t>(level)]})
        for (int64_t reward : {0, 10})
            if (!explained && delta == earned - price + reward) {
                explained = true;
                if (price) ++hintsBought_;
                if (reward) ++rewards_;
            }
    if (!explained)
        fail("coins went from " + std::to_string(before.coins) + " to " + std::to_string(after.coins) + " with " +
             std::to_string(solvedNow) + " word(s) solved at level " + std::to_string(level));
    if (after.coins < 0) fail("coins fell below 0: " + std::to_string(after.coins));
    // Besides the valid indices, -1 is accepted.
    if (after.languageCount < -1 || after.languageCount >= SaveValue::kLanguages)
        fail("language " + std::to_string(after.languageCount));
    if (after.sizeTiles != 0 && after.sizeTiles != 1) fail("tile size " + std::to_string(after.sizeTiles));
}
