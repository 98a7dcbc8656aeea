#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour/Behaviour.h"

class CreateTextTile;
class MAINCreatorTiles;
class PrefabComponentTiles;

// Spelling with the keyboard on the board: typed letters select unselected letter tiles,
// Backspace deselects the last selected one. Each selection is a tap on the tile, so the
// field, the sounds and the saved record are those the same taps give.
//
// Letters are matched slice by slice, upper-cased through TextCase (no accent folding), and
// the tile taken is the first in grid order whose slice continues the typed text:
//  - a letter that is a one-letter slice takes that tile at once; when the next letter and
//    it form a two-letter slice, that tile replaces it;
//  - a letter that only begins two-letter slices waits for the next one;
//  - a letter that continues no slice is ignored.
// Tapping a tile in between starts the matching afresh. Keys do nothing while a window
// covers the grid. Runs before the board controller, which then checks the word.
class KeyboardSpelling : public eng::Cloneable<KeyboardSpelling, eng::Behaviour> {
public:
    KeyboardSpelling() { executionOrder = -15; }

    void start() override;
    void update(float dt) override;
    void references(eng::References& r) override;

    // One key: a UTF-8 character, or "\b" for Backspace.
    void key(std::string_view utf8);

private:
    bool gridCovered() const;
    // The first tile in grid order, unselected and tappable, whose slice is `slice`, or
    // (with `prefix`) begins with it.
    PrefabComponentTiles* findTile(const std::string& slice, bool prefix) const;
    void letter(const std::string& upper);
    void erase();

    MAINCreatorTiles* board_ = nullptr;
    CreateTextTile* text_ = nullptr;
    std::string pending_;                       // a typed letter waiting for the next
    PrefabComponentTiles* provisional_ = nullptr;  // a one-letter slice the next key may replace
    std::string fieldAfterLastKey_;             // a different field means a tap came between
};
