/*
 * Tells whether a slice of a word is on its language's list of unwanted syllables.
 */
#include "data/PreviewSyllables.h"

#include <algorithm>

const std::array<std::vector<std::string>, GameCounts::kLanguages> PreviewSyllables::avoided = {{
    {},                        // English
    {"CU"},                    // French
    {"ЕБ", "ЁБ", "ХУ", "БЛ"},  // Russian
    {"CU"},                    // Spanish
    {"CU"},                    // Portuguese
    {"SS"},                    // German
    {"CU"},                    // Italian
}};

bool PreviewSyllables::avoid(int language, std::string_view slice) {
    if (language < 0 || language >= GameCounts::kLanguages) return false;
    const auto& list = avoided[static_cast<size_t>(language)];
    // The whole slice must match, case included: "CU" is found in French, but "CUR" and "cu" are
    // not.
    return std::find(list.begin(), list.end(), slice) != list.end();
}
