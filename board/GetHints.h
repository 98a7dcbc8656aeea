#pragma once
#include <functional>
#include <vector>

#include "engine/behaviour/Behaviour.h"
#include "save/SaveValue.h"

namespace eng {
class Image;
class Label;
class View;
}  // namespace eng
class CreateImageTile;
class MAINCreatorTiles;
class PrefabComponentTiles;

// The hints panel's three helps: the next slice of a word (small hint), a whole word (big
// hint), both for coins and recorded per language in the save file, and a free shuffle.
// Successive small hints on one word form a slice run that shows one more slice each time.
class GetHints : public eng::Cloneable<GetHints, eng::Behaviour> {
public:
    SaveValue newsaves;
    MAINCreatorTiles* creatorTiles = nullptr;
    CreateImageTile* createImage = nullptr;
    eng::View* transformChild = nullptr;  // the grid the free shuffle reorders
    eng::Image* butHint = nullptr;        // the hint button's face
    eng::Label* hintText = nullptr;       // the revealed letters
    bool buyHint = false;                 // coins were charged; the board refreshes its label
    int smalwhatWord = -1;                // word of the running slice run, -1 for none
    int manySlice = 0;                    // slices of it shown so far
    // Told when a paid hint is refused for want of coins, so the player hears why.
    std::function<void()> onTooFewCoins;

    // `_m` != 0: the small hint; 0: the big hint. Bound by the panel's two paid offers.
    void ForBigHint(int _m);
    // Paid (-1, false) from the panel, or the free replay (word, true) from a photo tap.
    void BuySmallHint(int solved, bool notBuy);
    void BuyBigHint(int solved, bool notBuy);
    void ShuffleFree();

    void references(eng::References& r) override;

private:
    void findParts();
    // Words with no hint or solve recorded, in index order; the small hint also counts
    // words with bought slices as taken.
    std::vector<int> freeWords(bool small) const;
    // The selected photo's word when it is an unsolved word of this board, else -1.
    int selectedWord() const;
    std::vector<PrefabComponentTiles*> wordTiles(int word) const;
    void showTile(PrefabComponentTiles& tile);
    void plainBorders();
    void appendLabel(PrefabComponentTiles& tile);
    void resetHintLabel();
};
