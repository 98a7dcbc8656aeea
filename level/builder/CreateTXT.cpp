/*
 * Writes one comma-separated word list per language for a run of consecutive levels. RunPasses
 * drives ReadText through the shared counter num, which picks both the master files read and the
 * level folder written, so it moves on only once every language of a level is done. ReadText
 * parses the words, joins them with joinWords, and touches the disk only if the result differs
 * from the file there. Each ReadText call adds one to either written or failed, from which
 * RunPasses builds the status text.
 */
#include "level/builder/CreateTXT.h"

#include "data/ScreenIndex.h"
#include "data/TranslateVariableText.h"
#include "engine/components/Label.h"
#include "engine/files/Files.h"
#include "engine/log/Log.h"
#include "engine/screen/Runtime.h"
#include "engine/text/FalseRestrictWarning.h"
#include "level/LevelAssets.h"
#include "level/MasterParse.h"
#include "level/WordText.h"

void CreateTXT::start() { RunPasses(); }

void CreateTXT::RunPasses() {
    written = 0;
    failed = 0;
    // The loop advances num, so the starting level is kept for the summary. With num 0 and max 50
    // the text says levels 0 to 49, and num is left at 50, where a further call on this object
    // would continue.
    int first = num;
    for (int pass = 0; pass < max; ++pass) {
        for (int j = 0; j < TranslateVariableText::kLanguages; ++j) {
            auto index = static_cast<size_t>(j);
            ReadText(TranslateVariableText::m_langKey[index], TranslateVariableText::fileName[index] + ".txt");
        }
        ++num;
    }
    if (status) {
        status->text = std::to_string(written) + " word lists written for levels " + std::to_string(first) +
                       " to " + std::to_string(num - 1);
        QUILLMERE_FALSE_RESTRICT_OFF  // a false alarm of GCC 12, see the header
        if (failed > 0) status->text += "\n" + std::to_string(failed) + " failed: see the log";
        QUILLMERE_FALSE_RESTRICT_ON
    }
}

// The comma goes in front of every kept word but the first, so a dropped piece leaves no doubled
// or leading comma: " cat ", "", "dog" gives "cat,dog" and a count of 2.
std::string CreateTXT::joinWords(const std::vector<std::string>& pieces, int* count) {
    std::string list;
    int words = 0;
    for (const auto& piece : pieces) {
        std::string_view word = WordText::trim(piece);
        // An empty entry would equal the empty input field and count as solved at once.
        if (word.empty()) continue;
        if (words > 0) list += ',';
        list += word;
        ++words;
    }
    if (count) *count = words;
    return list;
}

void CreateTXT::ReadText(const std::string& indexLanguage, const std::string& folderName) {
    std::string target = pt + std::to_string(num) + "/text/" + folderName;
    CleareContent = MasterParse::parseLevel(num, indexLanguage);

    int count = 0;
    std::string list = joinWords(CleareContent, &count);
    if (count == 0) {
        // Replacing a list with nothing would lose it; an empty list is never wanted.
        eng::Log::error("No words for key \"" + indexLanguage + "\" in " + LevelAssets::textFolder(num) +
                        ", " + target + " left as it was");
        ++failed;
        return;
    }
    // The range check keeps num from indexing outside the table. A wrong count is only logged: the
    // list is still written and counts as written, not as failed.
    if (num >= 0 && num < TranslateVariableText::kLevels) {
        int expected = TranslateVariableText::wordsInLevel[static_cast<size_t>(num)];
        if (count != expected)
            eng::Log::error(target + ": " + std::to_string(count) + " words, level " + std::to_string(num) +
                            " needs " + std::to_string(expected));
    }

    // Taken before the write, which creates the file; the "ok" line further down is logged just
    // for a list that was not there before.
    bool existed = eng::Files::exists(target);
    // A list that is already right is left alone: a run over finished content writes nothing.
    if (existed && eng::Files::readAll(target) == list) {
        // An unchanged list counts too, so the summary gives the lists that are in place, not the
        // files touched.
        ++written;
        eng::Log::debug("DONE");
        return;
    }
    std::string reason;
    if (!eng::Files::writeAtomically(target, list, &reason)) {
        eng::Log::error("Cannot write word list " + target + " (" + reason + ")");
        ++failed;
        return;
    }
    if (!existed) eng::Log::debug("ok");
    ++written;
    eng::Log::debug("DONE");
}

void CreateTXT::REload() { eng::Runtime::current().openScreen(ScreenIndex::WordListBuilder); }

bool CreateTXT::invoke(std::string_view operation) {
    if (operation == "REload") {
        REload();
        return true;
    }
    return false;
}
