#pragma once
#include <string>
#include <vector>

#include "engine/behaviour/Behaviour.h"
#include "engine/view/Template.h"

namespace eng {
class Label;
class View;
}  // namespace eng
class MAINCreatorTiles;
class PrefabComponentTiles;

// Builds the letter tiles from the level's word list (every word cut into slices of two
// letters, an odd word ending with a one-letter slice), adds the decoys, and handles taps:
// a tap selects or deselects a slice, and the input field shows the selected slices in
// selection order. The board controller recognises finished words.
class CreateTextTile : public eng::Cloneable<CreateTextTile, eng::Behaviour> {
public:
    MAINCreatorTiles* creatorTiles = nullptr;
    eng::View* ParentTextTransform = nullptr;
    eng::Template TileText;     // the template in use
    eng::Template TileTextBIG;  // replaces TileText at start for big tiles
    eng::Label* field = nullptr;
    std::vector<std::string> Tpreslice;  // selected slices, upper case, in selection order
    std::vector<std::string> Lname;      // the level's words; solved ones get overwritten
    std::vector<std::string> falseNames; // every slice of every word: the decoy pool
    // The most decoys a board draws, and takes from a save.
    static constexpr size_t kMaxDecoys = 10;

    // Must run before the board controller starts (executionOrder).
    void start() override;

    // Reads the word list, makes every word's tiles, then the decoys.
    void TEXTCreator();
    // Lname := the level's word list in the current language.
    void ReadText();
    // Cuts `str` into slices (by code points), making a tile for each with word index
    // `startindex` and adding each to falseNames. With `oneslice` every character is a slice.
    std::vector<std::string> Preslice(const std::string& str, int startindex, bool oneslice);
    // The slices of `str` as the board cuts them: two code points each, an odd word ending
    // with one; with `oneslice` one code point each.
    static std::vector<std::string> slicesOf(const std::string& str, bool oneslice = false);
    static bool IsEven(int a) { return a % 2 == 0; }
    // The decoys saved for this level and language, or new ones drawn and saved.
    void FalseText();
    // New decoys from `pool`: a bound drawn afresh from 5..10 before each decoy, drawing
    // ends when the count reaches it. Empty for an empty pool.
    static std::vector<std::string> drawDecoys(const std::vector<std::string>& pool);
    // One letter tile under ParentTextTransform showing `chartext` in upper case.
    void TileInstantiate(int ind, const std::string& chartext);
    // The input field rebuilt from Tpreslice; returns its text.
    std::string Fieldtext();

    // The selected letter tiles in the order they were selected.
    std::vector<PrefabComponentTiles*> selectedTiles() const;
    // Deselects every selected tile, as tapping each again in selection order would.
    void ClearSelection();
    // A tap on the tile's button: what the player's finger does (refused when the button is
    // off, as for a retiring tile). Returns whether the tile took it.
    static bool tapTile(PrefabComponentTiles& tile);

    void references(eng::References& r) override;

private:
    void onTileTap(PrefabComponentTiles& comp);
    // Selection order; tiles the board has since deselected (a solved word) drop out on read.
    std::vector<PrefabComponentTiles*> selectionOrder_;
};
