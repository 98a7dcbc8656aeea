/*
 * Builds the window with three hint offers, which stays inactive until something else shows it.
 * The labels added here start empty, and pointers to them go to HintsPanelTranslate and
 * HintsPanelCoins; the latter copies the balance and colours the prices on each update. A tap on
 * an offer closes the window and then calls GetHints, while the dimmer and the cross only close
 * it. The handlers and the coin mirror keep hold of hints and coins without owning them, so both
 * must outlive the window.
 */
#include <string>

#include "board/GetHints.h"
#include "data/HintsPanelTranslate.h"
#include "engine/components/Animator.h"
#include "engine/components/Button.h"
#include "engine/components/Image.h"
#include "engine/components/Label.h"
#include "screens/BoardParts.h"
#include "screens/HintsPanelCoins.h"
#include "screens/Style.h"
#include "screens/Windows.h"
#include "ui/Click.h"
#include "ui/ExitWindows.h"

namespace BoardParts {

namespace {

constexpr float kCardW = 940, kCardH = 1210;
constexpr float kOfferW = 840, kOfferH = 240;
constexpr eng::Color kOfferFace{0.97f, 0.95f, 1.0f, 1};
constexpr eng::Color kPriceFace{1.0f, 0.95f, 0.80f, 1};

// The caller keeps the returned label so that its text can be set later. The minimum font size is
// 55% of the normal one: a label of size 40 may go down to 22.
eng::Label& addText(eng::View& parent, const char* name, eng::Rect rect, float size, eng::Color color,
                    eng::TextAlign align = eng::TextAlign::Centre) {
    auto& label = parent.addChild(name, rect).add<eng::Label>("", size, color);
    label.align = align;
    label.minFontSize = size * 0.55f;
    return label;
}

// The corner radius follows the width, so tiles of different sizes keep the same look. Like the
// other decoration in an offer, the tile is no raycast target, which leaves taps to the offer's
// button.
void addMiniTile(eng::View& icon, const char* name, eng::Rect rect, float rotation) {
    auto& tile = icon.addChild(name, rect);
    tile.clip.rotation = rotation;
    tile.add<eng::Image>(Style::white, rect.w * 0.22f).raycastTarget = false;
}

// The offer's picture: one tile, a row of three, or two tiles crossing.
void addOfferIcon(eng::View& offer, int which) {
    // The array is indexed by which without a check, so it must be 0, 1 or 2.
    const eng::Color colors[] = {Style::secondary, Style::primary, Style::positive};
    auto& icon = offer.addChild("Icon", {30, 40, 160, 160});
    icon.add<eng::Image>(colors[which], 40).raycastTarget = false;
    if (which == 0) {
        addMiniTile(icon, "Tile", {40, 40, 80, 80}, 0);
    } else if (which == 1) {
        // The tiles start at x 18, 62 and 106 and are 36 wide, so the row ends at 142 and leaves
        // 18 free on both sides of the 160 wide icon.
        for (int i = 0; i < 3; ++i)
            addMiniTile(icon, ("Tile" + std::to_string(i)).c_str(), {18 + 44.0f * i, 58, 36, 44}, 0);
    } else {
        addMiniTile(icon, "TileA", {28, 34, 64, 64}, 14);
        addMiniTile(icon, "TileB", {68, 66, 64, 64}, -14);
    }
}

}  // namespace

eng::View& buildHintsPanel(eng::View& parent, GetHints& hints, eng::Label& coins) {
    auto& window = parent.addChild("HintsPanel", {0, 0, eng::kDesignWidth, eng::kDesignHeight});
    window.setActive(false);
    window.add<eng::Animator>();
    auto& exit = window.add<ExitWindows>();
    exit.game = &window;
    auto& texts = window.add<HintsPanelTranslate>();
    auto& mirror = window.add<HintsPanelCoins>();
    mirror.source = &coins;
    // Capturing exit by reference binds the component itself, not the local name, so the handlers
    // can still use it after this function has returned.
    auto close = [&exit] {
        Click::ClickSou();
        exit.ExitAnim(kWindowCloseClip);
    };

    auto& dimmer = Style::addDimmer(window);
    dimmer.add<eng::Button>().addHandler(close);

    auto& card = Style::addWindowCard(window, "Card", {(eng::kDesignWidth - kCardW) / 2, 345, kCardW, kCardH},
                                      Style::backgroundTop, 170);
    // The title label is made by addWindowCard, so only its pointer is passed on here.
    texts.hinttext = card.find("Title")->get<eng::Label>();

    auto& closeButton = card.addChild("CloseButton", {kCardW - 150, 30, 110, 110});
    closeButton.add<eng::Image>(eng::Color{1, 1, 1, 0.22f}, 55);
    closeButton.add<eng::Button>().addHandler(close);
    addCross(closeButton, {0, 0, 110, 110}, Style::white);

    // What the player has, right under the title, so every price is read against it.
    auto& purse = card.addChild("Balance", {(kCardW - 400) / 2, 205, 400, 110});
    purse.add<eng::Image>(kPriceFace, 55).raycastTarget = false;
    addCoinIcon(purse, {14, 11, 88, 88});
    mirror.balance = &addText(purse, "Coins", {110, 0, 270, 110}, Style::textLarge, Style::ink);

    for (int i = 0; i < 3; ++i) {
        // The offers start at y 360, 636 and 912; the last one ends at 1152, inside the card's
        // height of 1210. Their names, Offer0 to Offer2, are looked up again when the handlers are
        // attached.
        auto& offer = card.addChild("Offer" + std::to_string(i),
                                    {(kCardW - kOfferW) / 2, 360 + (kOfferH + 36) * i, kOfferW, kOfferH});
        offer.addChild("Shadow", {0, 8, kOfferW, kOfferH})
            .add<eng::Image>(Style::shadow, Style::radius)
            .raycastTarget = false;
        offer.addChild("Face", {0, 0, kOfferW, kOfferH}).add<eng::Image>(kOfferFace, Style::radius);
        offer.add<eng::Button>();
        addOfferIcon(offer, i);
        texts.bigtext[static_cast<size_t>(i)] =
            &addText(offer, "Headline", {220, 38, 380, 96}, Style::textLarge - 10, Style::ink, eng::TextAlign::Left);
        texts.smalltext[static_cast<size_t>(i)] =
            &addText(offer, "Line", {220, 132, 380, 70}, Style::textSmall + 2, Style::inkSoft, eng::TextAlign::Left);

        auto& price = offer.addChild("Price", {610, 70, 210, 100});
        // Only the first two offers cost coins, and mirror.prices has just two slots, so the third
        // must stay out of this branch.
        if (i < 2) {
            price.add<eng::Image>(kPriceFace, 50).raycastTarget = false;
            addCoinIcon(price, {10, 12, 76, 76});
            auto& count = addText(price, "Count", {88, 0, 114, 100}, Style::text + 4, Style::ink);
            // Both components share this label: HintsPanelCoins changes its colour only and leaves
            // the text alone.
            texts.count[static_cast<size_t>(i)] = &count;
            mirror.prices[static_cast<size_t>(i)] = &count;
        } else {
            price.add<eng::Image>(Style::positive, 50).raycastTarget = false;
            texts.freetext = &Style::onFace(addText(price, "Free", {12, 0, 186, 100}, Style::text, Style::white));
        }
    }
    // Neither the view nor its button is checked for null, so the names must match those given in
    // the loop above.
    auto offerButton = [&card](int i) -> eng::Button& {
        return *card.find("Offer" + std::to_string(i))->get<eng::Button>();
    };
    // The two paid offers pass a non-zero and a zero value to ForBigHint.
    offerButton(0).addHandler([&hints, close] {
        // The closing clip is started before the hint is requested. close is captured by value
        // because the local lambda is gone by the time of a tap.
        close();
        hints.ForBigHint(1);
    });
    offerButton(1).addHandler([&hints, close] {
        close();
        hints.ForBigHint(0);
    });
    offerButton(2).addHandler([&hints, close] {
        close();
        hints.ShuffleFree();
    });
    return window;
}

}  // namespace BoardParts
