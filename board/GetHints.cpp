/*
 * Sells hints that reveal a word's letters and reorders the tile grid for free. Both paid paths
 * run alike: reload the save, clear the letter label, check the coins, choose a word, light up its
 * tiles while copying their letters to the label, then charge and record. The small hint keeps its
 * place between calls in smalwhatWord and manySlice; the big hint ends such a run. In the save,
 * indexTakeHintSmall and iTHS are parallel lists of a word and the index of its newest shown
 * slice, while indexTakeHint lists words shown whole.
 */
#include "board/GetHints.h"

#include <algorithm>

#include "board/CreateImageTile.h"
#include "board/CreateTextTile.h"
#include "board/MAINCreatorTiles.h"
#include "board/PrefabComponentTiles.h"
#include "data/LangList.h"
#include "data/PlayerChoices.h"
#include "data/TranslateVariableText.h"
#include "engine/components/Animator.h"
#include "engine/components/Image.h"
#include "engine/components/Label.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/view/View.h"

namespace {

using T = TranslateVariableText;

size_t lang() { return static_cast<size_t>(LangList::translate); }
size_t level() { return static_cast<size_t>(PlayerChoices::indexT); }

bool contains(const std::vector<int32_t>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

constexpr const char* kNothingLeft = "Подсказки использованы";

}  // namespace

void GetHints::ForBigHint(int _m) {
    if (_m != 0)
        BuySmallHint(-1, false);
    else
        BuyBigHint(-1, false);
}

void GetHints::findParts() {
    // Looked up at the start of every hint, as this class has no start of its own to do it.
    creatorTiles = view().get<MAINCreatorTiles>();
    createImage = view().get<CreateImageTile>();
}

void GetHints::resetHintLabel() {
    if (!hintText) return;
    // appendLabel only adds text, so the letters of the previous hint must go first.
    hintText->text.clear();
    hintText->color = T::borderColor[static_cast<size_t>(MAINCreatorTiles::colorIndex)];
}

std::vector<int> GetHints::freeWords(bool small) const {
    const auto& solved = newsaves.indexSolvedWords[lang()];
    const auto& sliced = newsaves.indexTakeHintSmall[lang()];
    const auto& whole = newsaves.indexTakeHint[lang()];
    // Only words that have tiles on this board: a word list shorter than the level (broken
    // content) must not sell hints on words that are not there.
    int words = T::wordsInLevel[level()];
    if (creatorTiles && creatorTiles->createText)
        words = std::min(words, static_cast<int>(creatorTiles->createText->Lname.size()));
    std::vector<int> free;
    // With word 1 solved, word 2 partly sliced and word 3 shown whole out of words 0 to 3, the
    // small hint gets {0} and the big hint {0, 2}.
    for (int w = 0; w < words; ++w)
        if (!contains(solved, w) && !contains(whole, w) && !(small && contains(sliced, w)))
            free.push_back(w);
    return free;
}

int GetHints::selectedWord() const {
    const int w = CreateImageTile::imIndex;
    if (w < 0 || !creatorTiles || !creatorTiles->createText) return -1;
    const auto& Lname = creatorTiles->createText->Lname;
    // imIndex outlives its board: it may name a word this level lacks or has solved.
    if (static_cast<size_t>(w) >= Lname.size()) return -1;
    if (Lname[static_cast<size_t>(w)] == MAINCreatorTiles::kSolvedMarker) return -1;
    if (contains(newsaves.indexSolvedWords[lang()], w)) return -1;
    // Hints already taken are not checked here: a word shown whole can still be returned, and the
    // callers test for that through shownWhole.
    return w;
}

std::vector<PrefabComponentTiles*> GetHints::wordTiles(int word) const {
    std::vector<PrefabComponentTiles*> tiles;
    if (!creatorTiles) return tiles;
    // Keeps the container's order, on which BuySmallHint relies when it takes positions as slice
    // numbers.
    for (auto* tile : creatorTiles->TilesContainer)
        if (tile->indexbutton == word) tiles.push_back(tile);
    return tiles;
}

void GetHints::showTile(PrefabComponentTiles& tile) {
    if (tile.imBorder)
        tile.imBorder->color = T::borderColor[static_cast<size_t>(MAINCreatorTiles::colorIndex)];
    // An empty clip name means the tile has no reveal animation; its border is coloured all the
    // same.
    if (tile.animListName[0].empty()) return;
    if (auto* animator = tile.view().getInChildren<eng::Animator>()) animator->play(tile.animListName[0]);
}

void GetHints::plainBorders() {
    if (!creatorTiles) return;
    // Has to run before showTile, or it would grey the borders just highlighted.
    for (auto* tile : creatorTiles->TilesContainer)
        if (tile->imBorder) tile->imBorder->color = T::grayBorder;
}

void GetHints::appendLabel(PrefabComponentTiles& tile) {
    if (!hintText) return;
    if (auto* label = tile.view().getInChildren<eng::Label>()) hintText->text += label->text;
}

void GetHints::BuySmallHint(int solved, bool notBuy) {
    // The coins and lists may have changed since the last hint, so the price check and the choice
    // of word work on a fresh copy.
    newsaves.LoadSave();
    findParts();
    resetHintLabel();
    const int price = T::smallHint[level()];
    auto& sliced = newsaves.indexTakeHintSmall[lang()];
    auto& sliceAt = newsaves.iTHS[lang()];

    bool slicesFromSave = false;
    if (notBuy) {
        // Runs on after a match, so if a word is recorded more than once the last record counts.
        // BuyBigHint updates that same one.
        for (size_t k = 0; k < sliced.size(); ++k) {
            if (sliced[k] != solved) continue;
            smalwhatWord = solved;
            // The position of the newest slice shown, counted from 0. A word without a matching
            // entry in iTHS starts at its first slice.
            manySlice = k < sliceAt.size() ? sliceAt[k] : 0;
            slicesFromSave = true;
        }
    } else if (newsaves.coins < price) {
        eng::Log::debug("SMALL_ увы не хватает денег на покупку этих сраных монет");
        // Leaves before any tile is lit or anything is recorded.
        if (onTooFewCoins) onTooFewCoins();
        return;
    }

    const auto free = freeWords(true);
    if (!notBuy && free.empty()) {
        // A running slice run goes on; without one there is nothing left, photo or not.
        if (smalwhatWord == -1) {
            eng::Log::debug(kNothingLeft);
            return;
        }
    } else if (smalwhatWord == -1) {
        // A running word keeps its turn; only without one does the selected photo decide, and
        // failing that a random free word.
        if (const int photo = selectedWord(); photo != -1) {
            smalwhatWord = photo;
        } else if (!free.empty()) {
            smalwhatWord = free[static_cast<size_t>(eng::Random::range(0, static_cast<int>(free.size())))];
        } else {
            eng::Log::debug(kNothingLeft);
            return;
        }
    }

    const bool shownWhole = contains(newsaves.indexTakeHint[lang()], smalwhatWord);
    const auto tiles = wordTiles(smalwhatWord);
    const int n = static_cast<int>(tiles.size());
    // Gives up before the charge and drops the run, so the next hint can choose another word.
    if (n == 0) {
        eng::Log::error("Small hint: word " + std::to_string(smalwhatWord) + " has no tiles");
        smalwhatWord = -1;
        manySlice = 0;
        return;
    }
    // The slices already shown come from the save, which may hold any number: take the
    // nearest the word has (a big hint leaves n - 1, its tiles with the photo).
    if (const int last = n - 1; slicesFromSave && (manySlice < 0 || manySlice > last)) {
        eng::Log::error("Small hint: word " + std::to_string(smalwhatWord) + " was saved with slice " +
                        std::to_string(manySlice) + " shown; it has 0 to " + std::to_string(last));
        // For a word of three slices n is 4 with the photo, so a saved 9 becomes 3 and a saved -2
        // becomes 0.
        manySlice = std::clamp(manySlice, 0, last);
    }
    // The word's tiles are its slices in order, then its photo tile (the last one).
    if (manySlice == 0) {
        plainBorders();
        showTile(*tiles[0]);
        appendLabel(*tiles[0]);
        showTile(*tiles[static_cast<size_t>(n - 1)]);
    } else if (manySlice < n) {
        plainBorders();
        // Shows the earlier slices again along with the new one, since the label was cleared and
        // the borders turned grey. With manySlice 2 that is tiles 0, 1 and 2, then the photo.
        for (int i = 0; i <= manySlice; ++i) {
            showTile(*tiles[static_cast<size_t>(i)]);
            appendLabel(*tiles[static_cast<size_t>(i)]);
        }
        showTile(*tiles[static_cast<size_t>(n - 1)]);
    }

    if (!notBuy) {
        if (manySlice == 0 && !shownWhole) {
            newsaves.PlusCoins(price, 0);
            // The two lists grow together, so that one position k names a word in the first and
            // its slice in the second. The 0 says that the first slice is shown.
            sliced.push_back(smalwhatWord);
            sliceAt.push_back(0);
            newsaves.ValueSave();
            buyHint = true;
        } else if (manySlice > 0 && manySlice < n) {
            newsaves.LoadSave();
            // Looked up after the reload, so the new slice number goes into the lists that are
            // about to be saved.
            auto& words = newsaves.indexTakeHintSmall[lang()];
            auto& at = newsaves.iTHS[lang()];
            for (size_t k = 0; k < words.size() && k < at.size(); ++k)
                if (words[k] == smalwhatWord) at[k] = manySlice;
            newsaves.PlusCoins(price, 0);
            newsaves.ValueSave();
            buyHint = true;
        }
    }

    // From the newest slice shown to the next one due. It happens after a free replay too:
    // replaying a word saved at slice 0 leaves 1 here, and the next paid hint goes on with its
    // second slice.
    manySlice += 1;
    // "apple" has three slices and a photo, n = 4. Showing slice 2 raises manySlice to 3 = n - 1,
    // which ends the run. A word of one slice ends it at the first hint.
    if (manySlice == n - 1) {
        // Every slice is shown: the word counts as shown whole, and the run is over.
        newsaves.LoadSave();
        newsaves.indexTakeHint[lang()].push_back(smalwhatWord);
        newsaves.ValueSave();
        smalwhatWord = -1;
        manySlice = 0;
        // Drops the photo selection as well, or the next hint would pick the finished word again
        // through selectedWord.
        CreateImageTile::imIndex = -1;
    }
}

void GetHints::BuyBigHint(int /*solved*/, bool /*notBuy*/) {
    newsaves.LoadSave();
    findParts();
    resetHintLabel();
    const int price = T::bigHint[level()];
    if (newsaves.coins < price) {
        eng::Log::debug("BIG_ увы не хватает денег на покупку этих сраных монет");
        if (onTooFewCoins) onTooFewCoins();
        return;
    }
    // Sliced words stay on offer here, as the big hint can still reveal the rest of them.
    const auto free = freeWords(false);
    if (free.empty()) {
        eng::Log::debug(kNothingLeft);
        return;
    }
    int w = selectedWord();
    if (w == -1) w = free[static_cast<size_t>(eng::Random::range(0, static_cast<int>(free.size())))];
    // Read before the word is added below. A word already shown whole is displayed again without a
    // charge or a second record.
    const bool shownWhole = contains(newsaves.indexTakeHint[lang()], w);

    int c = 0;
    if (creatorTiles) {
        for (auto* tile : creatorTiles->TilesContainer) {
            if (tile->indexbutton == w) {
                showTile(*tile);
                appendLabel(*tile);
                // Counts the word's tiles, photo included, so c - 1 is the photo's position: 3 for
                // a word of three slices.
                ++c;
            } else if (tile->imBorder) {
                tile->imBorder->color = T::grayBorder;
            }
        }
    }

    if (!shownWhole) {
        newsaves.PlusCoins(price, 0);
        if (createImage) {
            createImage->usedHint = true;
            createImage->returnIndexButton = w;
        }
        // A whole word goes into the slice lists too, because the free replay looks for its word
        // there and not in indexTakeHint.
        auto& words = newsaves.indexTakeHintSmall[lang()];
        auto& at = newsaves.iTHS[lang()];
        auto last = std::find(words.rbegin(), words.rend(), w);
        // Turns the reverse iterator into a forward index. For w = 4 in {4, 2, 4} the distance to
        // rend is 3, giving index 2, the last match. Not found gives size(), which leads to the
        // append below.
        const size_t k = last == words.rend() ? words.size() : static_cast<size_t>(words.rend() - last - 1);
        if (k < words.size() && k < at.size()) {
            at[k] = c - 1;
        } else {
            words.push_back(w);
            at.push_back(c - 1);
        }
        newsaves.indexTakeHint[lang()].push_back(w);
        // One save covers the charge and all the records, so they are written together.
        newsaves.ValueSave();
        buyHint = true;
    }
    // Ends a slice run even if it was on another word, so the next small hint chooses afresh.
    smalwhatWord = -1;
    manySlice = 0;
    CreateImageTile::imIndex = -1;
}

void GetHints::ShuffleFree() {
    if (!transformChild) return;
    const int count = static_cast<int>(transformChild->childCount());
    std::vector<int> targets(static_cast<size_t>(count));
    // Each child draws its own target, so several may ask for the same place. An empty grid draws
    // none.
    for (int& t : targets) t = eng::Random::range(0, count - 1);
    transformChild->moveChildren(targets);
    // Visited after the move; a child that is no tile, or whose third clip name is empty, changes
    // place without an animation.
    for (const auto& child : transformChild->children()) {
        auto* tile = child->get<PrefabComponentTiles>();
        if (!tile || tile->animListName[2].empty()) continue;
        if (auto* animator = child->getInChildren<eng::Animator>()) animator->play(tile->animListName[2]);
    }
}

void GetHints::references(eng::References& r) {
    r(creatorTiles, createImage, transformChild, butHint, hintText);
}
