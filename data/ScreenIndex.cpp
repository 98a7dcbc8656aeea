/*
 * Turns a screen index into a readable name, with "unknown" for an index outside the five screens.
 */
#include "data/ScreenIndex.h"

std::string_view ScreenIndex::name(int index) {
    switch (index) {
        case Language: return "language";
        case LevelSelection: return "level selection";
        case Board: return "board";
        case Start: return "start";
        case WordListBuilder: return "TextCreatesc";
        default: return "unknown";
    }
}
