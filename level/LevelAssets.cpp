#include "level/LevelAssets.h"

#include "data/TranslateVariableText.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "level/WordText.h"

namespace {
std::string& levelsFolder() {
    static std::string folder = "levels";
    return folder;
}
}  // namespace

const std::string& LevelAssets::folder() { return levelsFolder(); }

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
    if (language < 0 || language >= TranslateVariableText::kLanguages) return {};
    return textFolder(level) + "/" + TranslateVariableText::fileName[static_cast<size_t>(language)];
}

std::vector<std::string> LevelAssets::splitWordList(std::string_view text) {
    std::string_view words = WordText::trim(WordText::withoutBom(text));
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
    return words;
}

std::vector<std::string> LevelAssets::pictures(int level) {
    std::string folder = imageFolder(level);
    auto found = eng::Resources::loadAllPictures(folder);
    if (found.empty()) {
        if (eng::Resources::folderExists(folder))
            eng::Log::error("No pictures in folder: " + folder);
        else
            eng::Log::error("Picture folder not found: " + folder);
    }
    return found;
}
