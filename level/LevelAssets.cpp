/*
 * Turns a level number and a language index into resource paths, and reads the word lists and
 * pictures found there. Every path is built on levelFolder, which reads one process-wide folder
 * setting on each call, so setFolder takes effect from the next call on. readWordList loads a
 * text, splits it, logs the faulty entries and then drops the overlong ones. Entries with other
 * faults stay in the list.
 */
#include "level/LevelAssets.h"

#include <algorithm>

#include "data/TextCase.h"
#include "data/TranslateVariableText.h"
#include "engine/log/Log.h"
#include "engine/process/ProcessValues.h"
#include "engine/resources/Resources.h"
#include "level/WordText.h"

namespace {
// Created on first use, so it is ready whenever another static initialiser asks for it. The reset
// registered below must restore the same starting value.
std::string& levelsFolder() {
    static std::string folder = "levels";
    return folder;
}

[[maybe_unused]] const bool kRegistered = eng::ProcessValues::add("LevelAssets", [] { levelsFolder() = "levels"; },
                                                                  eng::ProcessValues::Kind::Setup);

// Entries that no player can ever spell (empty ones match the empty field at once, others
// never match the upper-case slices) or that repeat another: the list stays as it is, but
// whoever made it learns where it is wrong.
// What is wrong with an entry on its own, or nothing.
std::string entryFault(const std::string& w) {
    if (w.empty()) return "is empty";
    // An entry that upper case leaves alone is well-formed UTF-8 too (a repaired one changes).
    if (TextCase::upper(w) == w) return {};
    // Damaged bytes also differ from their upper-case form, so this test has to come before the
    // verdict on case.
    std::string repaired;
    for (const auto& c : TextCase::codePoints(w)) repaired += c;
    if (repaired != w) return "is not UTF-8 text";
    return "\"" + w.substr(0, 40) + "\" is not in upper case, so it can never be spelled";
}

void reportFaults(const std::string& path, const std::vector<std::string>& words) {
    constexpr int kMaxLines = 5;
    constexpr size_t kNone = static_cast<size_t>(-1);
    std::vector<std::string> faults(words.size());
    // The entries fine on their own, by text then position: each repeats the first of its run.
    std::vector<size_t> fine;
    fine.reserve(words.size());
    for (size_t i = 0; i < words.size(); ++i)
        if ((faults[i] = entryFault(words[i])).empty()) fine.push_back(i);
    // `fine` was filled in list order and the sort is stable, so equal words keep that order and
    // each run starts with its earliest entry.
    std::stable_sort(fine.begin(), fine.end(), [&](size_t a, size_t b) { return words[a] < words[b]; });
    std::vector<size_t> repeats(words.size(), kNone);
    // Passes the run's first index along: for CAT, DOG, CAT, CAT the sorted order is 0, 2, 3, 1,
    // and both 2 and 3 get 0, logged as "repeats entry 1".
    for (size_t k = 1; k < fine.size(); ++k)
        if (words[fine[k]] == words[fine[k - 1]])
            repeats[fine[k]] = repeats[fine[k - 1]] == kNone ? fine[k - 1] : repeats[fine[k - 1]];
    int count = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        std::string& fault = faults[i];
        if (fault.empty() && repeats[i] != kNone)
            fault = "\"" + words[i].substr(0, 40) + "\" repeats entry " + std::to_string(repeats[i] + 1);
        if (fault.empty()) continue;
        // Counting goes on past the limit for the summary line: 8 faults give five lines and "3
        // more faulty entries".
        if (++count <= kMaxLines)
            eng::Log::error("Word list " + path + ": entry " + std::to_string(i + 1) + " " + fault);
    }
    if (count > kMaxLines)
        eng::Log::error("Word list " + path + ": " + std::to_string(count - kMaxLines) + " more faulty entries");
}
}  // namespace

const std::string& LevelAssets::folder() { return levelsFolder(); }

// levelFolder adds its own slash. A folder of nothing but slashes ends up empty, which selects the
// bare "level_N" form.
void LevelAssets::setFolder(std::string folder) {
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    levelsFolder() = std::move(folder);
}

std::string LevelAssets::levelFolder(int level) {
    std::string name = "level_" + std::to_string(level);
    if (folder().empty() || !eng::Resources::folderExists(folder())) return name;
    return folder() + "/" + name;
}

std::string LevelAssets::textFolder(int level) { return levelFolder(level) + "/text"; }

std::string LevelAssets::imageFolder(int level) { return levelFolder(level) + "/image"; }

std::string LevelAssets::wordListPath(int level, int language) {
    // Guards the array index below; readWordList takes the empty path as a bad language.
    if (language < 0 || language >= TranslateVariableText::kLanguages) return {};
    return textFolder(level) + "/" + TranslateVariableText::fileName[static_cast<size_t>(language)];
}

std::vector<std::string> LevelAssets::splitWordList(std::string_view text) {
    std::string_view words = WordText::trim(WordText::withoutBom(text));
    // Without this, split would return one empty piece for an empty text.
    if (words.empty()) return {};
    return WordText::split(words, ',');
}

std::vector<std::string> LevelAssets::readWordList(int level, int language) {
    std::string path = wordListPath(level, language);
    if (path.empty()) {
        eng::Log::error("No word list for language index " + std::to_string(language) +
                        " (level " + std::to_string(level) + ")");
        return {};
    }
    auto text = eng::Resources::loadText(path);
    if (!text) {
        eng::Log::error("Word list not found: " + path);
        return {};
    }
    auto words = splitWordList(*text);
    if (words.empty()) eng::Log::error("Word list is empty: " + path);
    // Runs before anything is erased, so the numbers it logs are positions in the list as written.
    reportFaults(path, words);
    // `entry` advances every round but `i` only past a kept word: when the second of three is
    // erased, the third moves to index 1 and is still called entry 3.
    for (size_t i = 0, entry = 1; i < words.size(); ++entry) {
        const size_t length = TextCase::length(words[i]);
        if (length <= kMaxWordCodePoints) {
            ++i;
            continue;
        }
        eng::Log::error("Word list " + path + ": entry " + std::to_string(entry) + " is " + std::to_string(length) +
                        " letters long, more than the " + std::to_string(kMaxWordCodePoints) + " a word may have; skipped");
        words.erase(words.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return words;
}

std::vector<std::string> LevelAssets::pictures(int level) {
    std::string folder = imageFolder(level);
    auto found = eng::Resources::loadAllPictures(folder);
    if (found.empty()) {
        // Only the message depends on this; the caller gets an empty list either way.
        if (eng::Resources::folderExists(folder))
            eng::Log::error("No pictures in folder: " + folder);
        else
            eng::Log::error("Picture folder not found: " + folder);
    }
    return found;
}
