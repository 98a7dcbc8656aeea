/*
 * Makes the board's photo tiles, pairing pictures with words by index, and reacts to taps on them.
 * IMAGECreator takes the words from the CreateTextTile on the same view, so that list has to be
 * filled first. A tap records the chosen tile, its position and the flight flags; ImageMoveStart
 * and ImageMoveEnd then move the single enlarged picture a step per call and clear their flag on
 * arrival.
 */
#include "board/CreateImageTile.h"

#include <algorithm>

#include "board/CreateTextTile.h"
#include "board/GetHints.h"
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
#include "engine/process/ProcessValues.h"
#include "engine/screen/Runtime.h"
#include "engine/view/View.h"
#include "level/LevelAssets.h"
#include "ui/Click.h"
#include "ui/WindowsPrefab.h"

int CreateImageTile::imIndex = -1;

namespace {
// The constant exists only so that its initialiser runs at program start and hands over the reset;
// nothing reads it.
[[maybe_unused]] const bool kRegistered = eng::ProcessValues::add("CreateImageTile", [] { CreateImageTile::imIndex = -1; });
}  // namespace

namespace {

using T = TranslateVariableText;

// Without a runtime the time is 0, so a flight makes no progress rather than failing.
float frameTime() { return eng::Runtime::exists() ? eng::Runtime::current().deltaTime() : 0.0f; }

}  // namespace

void CreateImageTile::start() {
    creatorTiles = view().get<MAINCreatorTiles>();
    // From here on TileImage is the template in use whatever the size, so this must happen before
    // any tile is made.
    if (PlayerChoices::sizeTiles == 1) TileImage = TileImageBIG;
}

void CreateImageTile::ReadSprite() { Limage = LevelAssets::pictures(PlayerChoices::indexT); }

// Makes as many tiles as there are both pictures and words: 12 pictures for 10 words log an error
// and give 10 tiles. If either list is empty, no tile is made and no mismatch is logged.
void CreateImageTile::IMAGECreator() {
    ReadSprite();
    textTile = view().get<CreateTextTile>();
    const size_t words = textTile ? textTile->Lname.size() : 0;
    if (Limage.size() != words && !Limage.empty() && words != 0)
        eng::Log::error("Level " + std::to_string(PlayerChoices::indexT) + " has " +
                        std::to_string(Limage.size()) + " pictures for " + std::to_string(words) +
                        " words" + (Limage.size() > words ? "; the extra pictures are left out" : ""));
    // A picture without a word has no letter count and nothing to hint.
    const size_t count = std::min(Limage.size(), words);
    // Each name moves into its tile's picture: a thousand-word board copies no file name.
    for (size_t ind = 0; ind < count; ++ind) ImageInstantiate(static_cast<int>(ind), std::move(Limage[ind]));
    // The names used above have been moved from, so the list is emptied; the next call fills it
    // again through ReadSprite.
    Limage.clear();
}

void CreateImageTile::ImageInstantiate(int ind, std::string im) {
    if (!TileImage || !ParentImageTransform) {
        eng::Log::error("CreateImageTile: no photo tile template or parent wired");
        return;
    }
    eng::View& tile = eng::instantiate(TileImage, *ParentImageTransform);
    tile.setName("Photo", ind);
    textTile = view().get<CreateTextTile>();
    if (auto* inside = tile.find("ImageInside"); inside && textTile) {
        eng::View* count = inside->find("countWords");
        auto* label = count ? count->get<eng::Label>() : nullptr;
        if (label && static_cast<size_t>(ind) < textTile->Lname.size())
            label->text = std::to_string(TextCase::length(textTile->Lname[static_cast<size_t>(ind)]));
    }
    auto* comp = tile.get<PrefabComponentTiles>();
    if (!comp) {
        eng::Log::error("CreateImageTile: the photo tile template carries no PrefabComponentTiles");
        // Neither creatorTiles nor oneColorforImTile has seen this tile yet, so dropping it here
        // leaves no pointer to it in either.
        tile.destroyLater();
        return;
    }
    comp->indexbutton = ind;
    if (comp->image) comp->image->picture = std::move(im);
    // The handler keeps plain pointers to this object and to the tile's component, so both must
    // live as long as the button can be tapped.
    if (auto* button = tile.getInChildren<eng::Button>())
        button->addHandler([this, comp] { onPhotoTap(*comp); });
    if (creatorTiles) creatorTiles->addTile(*comp);
    // onPhotoTap compares positions in this list with indexbutton to find the photo to highlight,
    // so tiles must be added in index order.
    oneColorforImTile.push_back(&tile);
}

// Selects the tapped photo's word, replays its bought hints, colours the borders and sets up the
// flight. The flight itself is left to later calls of ImageMoveStart.
void CreateImageTile::onPhotoTap(PrefabComponentTiles& comp) {
    eng::View& tile = comp.view();
    const int ind = comp.indexbutton;
    if (auto* animator = tile.get<eng::Animator>()) animator->play("ImageTile1");
    Click::ClickSou();
    imIndex = comp.indexbutton;
    if (BIGImageWindow) {
        BIGImageWindow->picture = comp.image ? comp.image->picture : std::string();
        BIGImageWindow->view().setWorldPosition(tile.worldPosition());
    }
    // The bought hints looked up below come from newsaves, so the save is loaded again on each
    // tap.
    newsaves.LoadSave();
    getHint = view().get<GetHints>();
    windowsPrefab = view().get<WindowsPrefab>();
    if (windowsPrefab) WindowsPrefab::ShowWindow(windowsPrefab->BIGImageWindow, "BigImageWindowStart");
    if (getHint) {
        // The hint state is cleared before the replay loop, so the clearing cannot undo what
        // BuySmallHint sets.
        getHint->smalwhatWord = -1;
        getHint->manySlice = 0;
        if (getHint->hintText) getHint->hintText->text.clear();
    }
    if (creatorTiles)
        for (auto* t : creatorTiles->TilesContainer)
            if (t->imBorder) t->imBorder->color = T::grayBorder;

    bool replayed = false;
    const auto& bought = newsaves.indexTakeHintSmall[static_cast<size_t>(LangList::translate)];
    // There is no early exit, so each matching entry is replayed: with {3, 7, 3} bought and photo
    // 3 tapped, BuySmallHint runs twice.
    for (size_t k = 0; k < bought.size(); ++k) {
        if (bought[k] != ind) continue;
        replayed = true;
        if (getHint) getHint->BuySmallHint(ind, true);
    }

    // This follows the pass that greys every tile in TilesContainer, which would otherwise wipe
    // out the highlight.
    const auto highlight = T::borderColor[static_cast<size_t>(MAINCreatorTiles::colorIndex)];
    for (size_t i = 0; i < oneColorforImTile.size(); ++i) {
        auto* photo = oneColorforImTile[i]->get<PrefabComponentTiles>();
        if (photo && photo->imBorder)
            photo->imBorder->color = static_cast<int>(i) == comp.indexbutton ? highlight : T::grayBorder;
    }

    imageClickStart = true;
    imageClickEnd = false;  // a flight back still running would hold the picture in place
    obj = &tile;
    position = tile.worldPosition();

    usedHint = replayed;
    // Without a replay the index keeps its earlier value, so it belongs to this tap only while
    // usedHint is true.
    if (replayed) returnIndexButton = ind;
    eng::Log::debug(std::string("us - ") + (usedHint ? "True" : "False"));
}

// Moves in a straight line by speed times frame time. At 10 units per second and a 0.02 s frame
// the step is 0.2, so a target 0.5 away is approached by 0.2 / 0.5 = 0.4 of the way. A remainder
// no longer than the step snaps to the target, which prevents overshooting and also keeps a zero
// distance out of the division.
bool CreateImageTile::flyTowards(eng::Vec2 target) {
    eng::View& picture = BIGImageWindow->view();
    const eng::Vec2 from = picture.worldPosition();
    const eng::Vec2 way = target - from;
    const float distance = way.length();
    const float step = kFlightSpeed * frameTime();
    if (distance <= step) {
        picture.setWorldPosition(target);
        return true;
    }
    picture.setWorldPosition(from + way * (step / distance));
    return false;
}

// The scale follows the picture's share of the distance from tile to resting point. With a tile
// 190 wide and a picture 760 wide, small is 0.25; 3 units from the tile and 1 from the resting
// point give t = 0.75 and a scale of 0.25 + 0.75 * 0.75 = 0.8125. If both distances are zero, t is
// 1 and the picture has full size.
void CreateImageTile::scaleForFlight() {
    eng::View& picture = BIGImageWindow->view();
    if (!obj || !podImage || picture.rect.w <= 0) return;
    const float small = std::min(1.0f, obj->rect.w / picture.rect.w);
    const eng::Vec2 at = picture.worldPosition();
    const float fromTile = (at - position).length();
    const float fromPod = (at - podImage->view().worldPosition()).length();
    const float t = fromTile + fromPod > 0 ? fromTile / (fromTile + fromPod) : 1.0f;
    picture.clip.scale = small + (1.0f - small) * t;
}

void CreateImageTile::ImageMoveStart() {
    if (!BIGImageWindow || !podImage) {
        // With nothing to move or nowhere to go, the flag is dropped so the flight does not stay
        // pending.
        imageClickStart = false;
        return;
    }
    BIGImageWindow->view().setActive(true);
    // The resting point is read anew every frame: the picture follows it if it moves.
    if (flyTowards(podImage->view().worldPosition())) imageClickStart = false;
    // Scaling comes after the move because it reads the picture's new position.
    scaleForFlight();
}

void CreateImageTile::ImageMoveEnd() {
    if (!BIGImageWindow) {
        imageClickEnd = false;
        return;
    }
    // The way back leads to the position stored at the tap, not to where the tile is now, unlike
    // the outward flight with its moving target.
    const bool landed = flyTowards(position);
    if (obj)
        if (auto* animator = obj->getInChildren<eng::Animator>()) animator->play("ImageTile5");
    scaleForFlight();
    if (landed) {
        imageClickEnd = false;
        // The picture is back on its tile: the enlarged view has done its work.
        if (windowsPrefab && windowsPrefab->BIGImageWindow) windowsPrefab->BIGImageWindow->setActive(false);
    }
}

void CreateImageTile::references(eng::References& r) {
    r(creatorTiles, windowsPrefab, textTile, ParentImageTransform, BIGImageWindow, podImage, obj,
      oneColorforImTile, getHint);
}
