/*
 * Gathers the lines holding one language's key into a single comma-separated string, then splits
 * it into raw pieces.
 */
#include "level/MasterParse.h"

#include "engine/resources/Resources.h"
#include "level/LevelAssets.h"
#include "level/WordText.h"

std::vector<std::string> MasterParse::parse(const std::vector<std::string>& texts, std::string_view key) {
    std::string accumulated;
    for (const auto& text : texts) {
        for (const auto& line : WordText::split(WordText::withoutBom(text), '\n')) {
            if (line.empty() || key.empty() || line.find(key) == std::string::npos) continue;
            // The key must go before upper-casing, which could change it. Its comma also parts
            // this line from the last: "e:cat e:dog" with key "e:" appends ",CAT ,DOG".
            accumulated += WordText::trim(WordText::toUpper(WordText::replaceAll(line, key, ",")));
        }
    }
    // A leading comma would yield an empty first piece.
    size_t firstWord = accumulated.find_first_not_of(',');
    accumulated.erase(0, firstWord == std::string::npos ? accumulated.size() : firstWord);
    // Nothing at all for this key: no pieces, rather than one empty piece.
    if (accumulated.empty()) return {};
    return WordText::split(accumulated, ',');
}

std::vector<std::string> MasterParse::parseLevel(int level, std::string_view key) {
    std::vector<std::string> texts;
    for (auto& [path, text] : eng::Resources::loadAllTexts(LevelAssets::textFolder(level)))
        texts.push_back(std::move(text));
    return parse(texts, key);
}
