#pragma once
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "data/TextCase.h"
#include "data/TranslateVariableText.h"
#include "level/LevelAssets.h"

// A whole game's worth of small levels, written into an assets folder in the game's layout
// (levels/level_N/text, levels/level_N/image): every level of the
// level tables with its word count in all seven languages, made of each language's own
// letters (accents and Cyrillic included, now and then a word of two), and one picture file
// per word. The headless runner never decodes pictures, so the files are empty.
class GeneratedLevels {
public:
    static void write(const std::filesystem::path& assets, unsigned seed = 11) {
        using T = TranslateVariableText;
        static const std::vector<std::string> alphabets = {
            "ABCDEFGHIJKLMNOPRSTUVW",       "ABCDEFGILMNOPRSTUÉÈÇ",  "АБВГДЕЖЗИКЛМНОПРСТУЫЯ",
            "ABCDEFGILMNOPRSTUÑÁÓ",         "ABCDEGILMNOPRSTUÃÇÕ",   "ABCDEFGHIKLMNOPRSTUÄÖÜ",
            "ABCDEFGILMNOPRSTUVZÀ"};
        std::mt19937 rng(seed);
        for (int level = 0; level < T::kLevels; ++level) {
            const int words = T::wordsInLevel[static_cast<size_t>(level)];
            const auto folder = assets / LevelAssets::folder() / ("level_" + std::to_string(level));
            std::filesystem::create_directories(folder / "text");
            std::filesystem::create_directories(folder / "image");
            for (int lang = 0; lang < T::kLanguages; ++lang) {
                auto letters = TextCase::codePoints(alphabets[static_cast<size_t>(lang)]);
                std::uniform_int_distribution<size_t> letter(0, letters.size() - 1);
                std::uniform_int_distribution<int> length(3, 8);
                std::set<std::string> seen;
                std::string list;
                while (static_cast<int>(seen.size()) < words) {
                    std::string w;
                    int n = length(rng);
                    for (int i = 0; i < n; ++i) w += (i == 4 && n > 6 && rng() % 4 == 0) ? " " : letters[letter(rng)];
                    if (!seen.insert(w).second) continue;
                    list += (list.empty() ? "" : ",") + w;
                }
                std::ofstream(folder / "text" / (T::fileName[static_cast<size_t>(lang)] + ".txt")) << list;
            }
            for (int i = 0; i < words; ++i) {
                char file[32];
                std::snprintf(file, sizeof file, "%02d-thing.png", i);
                std::ofstream(folder / "image" / file);
            }
        }
    }
};
