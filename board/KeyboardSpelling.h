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
//  - a letter that only begins two-letter slices waits for the next one (pending(), which
//    the field shows; Backspace drops it);
//  - a letter that continues no slice selects nothing and is counted as refused.
// Tapping a tile in between starts the matching afresh. Keys do nothing while a window
// covers the grid. Runs before the board controller, which then checks the word. Nothing
// here is saved: a pending letter lives only as long as the board.
class KeyboardSpelling : public eng::Cloneable<KeyboardSpelling, eng::Behaviour> {
public:
    KeyboardSpelling() { executionOrder = -15; }

    void start() override;
    void update(float dt) override;
    void references(eng::References& r) override;

    // One key: a UTF-8 character, or "\b" for Backspace.
    void key(std::string_view utf8);

    // The typed letter waiting for its partner (upper case), or empty.
    const std::string& pending() const { return pending_; }
    // Forgets it (the field's clear control takes it with the selection).
    void dropPending() {
        pending_.clear();
        provisional_ = nullptr;
    }
    // Letters that continued no unselected slice so far, and the last of them (upper case).
    int refusals() const { return refusals_; }
    const std::string& lastRefused() const { return lastRefused_; }

private:
    bool gridCovered() const;
    // The first tile in grid order, unselected and tappable, whose slice is `slice`, or
    // (with `prefix`) begins with it.
    PrefabComponentTiles* findTile(const std::string& slice, bool prefix) const;
    void letter(const std::string& upper);
    void refuse(const std::string& upper);
    void erase();
    void revealLastSelected() const;
    // A tap, a clear or a solved word changed the field: the keys start afresh.
    void forgetWhenFieldChanged();

    MAINCreatorTiles* board_ = nullptr;
    CreateTextTile* text_ = nullptr;
    std::string pending_;                       // a typed letter waiting for the next
    PrefabComponentTiles* provisional_ = nullptr;  // a one-letter slice the next key may replace
    std::string fieldAfterLastKey_;             // a different field means a tap came between
    int refusals_ = 0;
    std::string lastRefused_;
};
