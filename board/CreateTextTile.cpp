/*
 * Turns the level's word list into tappable letter tiles and keeps the player's selection.
 * TEXTCreator loads Lname, cuts each word into slices that become tiles and also fill falseNames,
 * then adds decoys from the save or drawn from that pool. Both kinds go through TileInstantiate,
 * which wires the tile's button to onTileTap. A tap updates two lists side by side, Tpreslice with
 * the texts and selectionOrder_ with the tiles, and Fieldtext rebuilds the input field from the
 * first. start has to run before TEXTCreator, as it finds the board and settles the template.
 */
#include "board/CreateTextTile.h"

#include <algorithm>
#include <array>

#include "board/MAINCreatorTiles.h"
#include "board/PrefabComponentTiles.h"
#include "data/LangList.h"
#include "data/PlayerChoices.h"
#include "data/TextCase.h"
#include "data/TranslateVariableText.h"
#include "engine/components/Animator.h"
#include "engine/components/Button.h"
#include "engine/components/Image.h"
#include "engine/components/Label.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "level/LevelAssets.h"
#include "save/SaveValue.h"
#include "ui/Click.h"

void CreateTextTile::start() {
    creatorTiles = view().get<MAINCreatorTiles>();
    if (PlayerChoices::sizeTiles == 1) TileText = TileTextBIG;
}

void CreateTextTile::TEXTCreator() {
    ReadText();
    // Every slice joins the decoy pool: room for them all at once (a byte or more each).
    size_t bytes = 0;
    for (const auto& word : Lname) bytes += word.size();
    // Half the bytes plus one per word is enough: a full slice has two code points, so at least
    // two bytes, and just a word's last slice may be shorter. A word of three one-byte letters
    // counts 3 / 2 + 1 = 2, exactly its slices.
    falseNames.reserve(falseNames.size() + bytes / 2 + Lname.size());
    // The position k becomes indexbutton on the word's tiles, the number by which the hints and
    // the photo flight find them again. FalseText must follow this loop, because it draws from the
    // pool filled here.
    for (size_t k = 0; k < Lname.size(); ++k) Preslice(Lname[k], static_cast<int>(k), false);
    FalseText();
}

void CreateTextTile::ReadText() {
    Lname = LevelAssets::readWordList(PlayerChoices::indexT, LangList::translate);
}

std::vector<std::string> CreateTextTile::slicesOf(const std::string& str, bool oneslice) {
    // "apple" gives "ap", "pl", "e", or five single letters with oneslice.
    return TextCase::codePoints(str, oneslice ? 1 : 2);
}

std::vector<std::string> CreateTextTile::Preslice(const std::string& str, int startindex,
                                                  bool oneslice) {
    auto slices = slicesOf(str, oneslice);
    for (const auto& slice : slices) {
        TileInstantiate(startindex, slice);
        // Repeats are kept on purpose of the draw: a slice found in three words sits in the pool
        // three times and comes up as a decoy that much more often.
        falseNames.push_back(slice);
    }
    return slices;
}

void CreateTextTile::FalseText() {
    SaveValue saveVal;
    saveVal.LoadSave();
    // A reference into saveVal, so that the new draw assigned to it further down is what ValueSave
    // writes.
    auto& decoys = saveVal.falseName[static_cast<size_t>(LangList::translate)];
    if (!decoys.empty()) {
        // The save may hold any number of any text; a board takes what the game draws.
        if (decoys.size() > kMaxDecoys)
            eng::Log::error("The save holds " + std::to_string(decoys.size()) + " decoys for level " +
                            std::to_string(PlayerChoices::indexT) + "; the first " + std::to_string(kMaxDecoys) +
                            " are used, the rest skipped");
        size_t tooLong = 0;
        // An overlong entry still uses up one of the ten places: with twelve saved and two of the
        // first ten too long, eight decoys appear.
        for (size_t i = 0; i < decoys.size() && i < kMaxDecoys; ++i) {
            if (TextCase::length(decoys[i]) > LevelAssets::kMaxWordCodePoints) {
                ++tooLong;
                continue;
            }
            TileInstantiate(PrefabComponentTiles::kDecoyIndex, decoys[i]);
        }
        if (tooLong)
            eng::Log::error(std::to_string(tooLong) + " saved decoys are longer than any word; skipped");
        return;
    }
    if (falseNames.empty()) {
        // No words, no pool: nothing to repeat, and nothing worth saving.
        eng::Log::error("No decoys for level " + std::to_string(PlayerChoices::indexT) +
                        ": the level has no slices");
        return;
    }
    // Saved before the tiles are made, so the next visit finds this list and shows the same decoys
    // instead of drawing again.
    decoys = drawDecoys(falseNames);
    saveVal.ValueSave();
    for (const auto& entry : decoys) TileInstantiate(PrefabComponentTiles::kDecoyIndex, entry);
}

std::vector<std::string> CreateTextTile::drawDecoys(const std::vector<std::string>& pool) {
    std::vector<std::string> decoys;
    if (pool.empty()) return decoys;
    // A fresh bound before every decoy: at least five, at most ten.
    static constexpr std::array<int, 6> kBounds{5, 6, 7, 8, 9, static_cast<int>(kMaxDecoys)};
    for (;;) {
        // With four decoys or fewer no bound can stop the loop. At five just the bound 5 does, at
        // six the bounds 5 and 6, and at ten each of them, so the loop ends there at the latest.
        const int bound = kBounds[static_cast<size_t>(eng::Random::range(0, static_cast<int>(kBounds.size())))];
        if (static_cast<int>(decoys.size()) >= bound) break;
        // Drawn with replacement: the same slice may come twice, and a pool of one slice still
        // yields five or more decoys.
        decoys.push_back(pool[static_cast<size_t>(eng::Random::range(0, static_cast<int>(pool.size())))]);
    }
    return decoys;
}

void CreateTextTile::TileInstantiate(int ind, const std::string& chartext) {
    if (!TileText || !ParentTextTransform) {
        eng::Log::error("CreateTextTile: no tile template or parent wired");
        return;
    }
    eng::View& tile = eng::instantiate(TileText, *ParentTextTransform);
    auto* comp = tile.get<PrefabComponentTiles>();
    if (!comp) {
        eng::Log::error("CreateTextTile: the tile template carries no PrefabComponentTiles");
        tile.destroyLater();
        return;
    }
    // Numbered by the container's size before this tile joins it, so the name matches the tile's
    // position there.
    if (creatorTiles) tile.setName("Tile", static_cast<long long>(creatorTiles->TilesContainer.size()));
    // The upper-case text is stored on the tile as well as shown, since taps copy comp->slice into
    // Tpreslice and the field is built from that.
    comp->slice = TextCase::upper(chartext);
    if (auto* label = tile.getInChildren<eng::Label>()) label->text = comp->slice;
    comp->indexbutton = ind;
    // Two pointers: small enough for std::function to hold without an allocation.
    if (auto* button = tile.getInChildren<eng::Button>()) button->addHandler([this, comp] { onTileTap(*comp); });
    // Last, so the board receives a tile whose slice, word index and handler are already set.
    if (creatorTiles) creatorTiles->addTile(*comp);
}

void CreateTextTile::onTileTap(PrefabComponentTiles& comp) {
    if (auto* animator = comp.view().get<eng::Animator>()) animator->play("TextTile1");
    Click::ClickSou();
    const std::string& slice = comp.slice;
    if (comp.clickButton) {
        if (comp.tileText) comp.tileText->color = eng::Color::black();
        // By value: with equal slices selected, the earliest goes, whichever tile was tapped.
        if (auto it = std::find(Tpreslice.begin(), Tpreslice.end(), slice); it != Tpreslice.end())
            Tpreslice.erase(it);
        if (comp.image) comp.image->color = eng::Color::white();
        comp.clickButton = false;
        std::erase(selectionOrder_, &comp);
    } else {
        if (comp.tileText) comp.tileText->color = eng::Color::white();
        Tpreslice.push_back(slice);
        if (comp.image)
            comp.image->color =
                TranslateVariableText::color[static_cast<size_t>(MAINCreatorTiles::colorIndex)];
        comp.clickButton = true;
        // A tile the board deselected by itself may still have its old entry here. Without this
        // erase, selecting it again would list it twice, as selectedTiles checks nothing but
        // clickButton.
        std::erase(selectionOrder_, &comp);
        selectionOrder_.push_back(&comp);
    }
    Fieldtext();
}

std::vector<PrefabComponentTiles*> CreateTextTile::selectedTiles() const {
    std::vector<PrefabComponentTiles*> out;
    for (auto* tile : selectionOrder_)
        if (tile->clickButton) out.push_back(tile);
    return out;
}

void CreateTextTile::ClearSelection() {
    // Walks the copy that selectedTiles returns, because each tap erases from selectionOrder_
    // while the loop runs.
    for (auto* tile : selectedTiles()) tapTile(*tile);
}

bool CreateTextTile::tapTile(PrefabComponentTiles& tile) {
    auto* button = tile.view().getInChildren<eng::Button>();
    if (!button || !button->enabled) return false;
    // Goes through the button rather than calling onTileTap, so whatever handlers the button has
    // run as for a real tap.
    button->click();
    return true;
}

std::string CreateTextTile::Fieldtext() {
    std::string text;
    // Rebuilt whole each time, since a deselected slice may come from the middle. The text is
    // returned even when no field is wired.
    for (const auto& slice : Tpreslice) text += slice;
    if (field) field->text = text;
    return text;
}

void CreateTextTile::references(eng::References& r) { r(creatorTiles, ParentTextTransform, field); }
