#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/Backends.h"

namespace eng {
class Runtime;
class View;
}  // namespace eng
class MAINCreatorTiles;

// Plays the board the way a player who knows the words would: it reads the level's words and
// the selected slices, and finds the tap that brings an unsolved word one slice closer (or,
// when the selection spells no word's beginning, the tap that takes a slice back). A tile out
// of the grid's sight is scrolled to first.
class BoardSolver {
public:
    struct Move {
        enum class Kind { None, Tap, Scroll };
        Kind kind = Kind::None;
        eng::InputEvent event;
        eng::View* view = nullptr;  // the tile tapped or scrolled to
    };

    // The board controller of the current screen, or null.
    static MAINCreatorTiles* board(eng::Runtime& runtime);
    // The next move; None when there is no board, every word is solved, or no tile that
    // helps can be reached right now (its clip is still running, a window covers it).
    static Move next(eng::Runtime& runtime);
    // A word cut into the slices its tiles show.
    static std::vector<std::string> slices(const std::string& word);
    // Whether the level still has a word that the tiles can spell.
    static bool hasSolvableWord(const MAINCreatorTiles& board);
};
