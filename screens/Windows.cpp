/*
 * Builds the pop-up windows as view trees and connects their labels and buttons to the behaviours
 * that drive them. A window starts hidden, and its behaviour receives plain pointers to labels
 * owned by the same tree, most of them still empty. In the rules and rate windows a tap goes
 * through ExitWindows, which is given the closing clip's name. Clips address views by name, so
 * "Card" has to be spelt alike in the builders and in registerWindowClips.
 */
#include "screens/Windows.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "data/GameSettings.h"
#include "data/TextVictory.h"
#include "engine/components/Animator.h"
#include "engine/components/Button.h"
#include "engine/components/Image.h"
#include "engine/components/Label.h"
#include "engine/screen/Runtime.h"
#include "menus/LevelBulding.h"
#include "screens/Style.h"
#include "ui/Click.h"
#include "ui/ExitWindows.h"
#include "ui/MoreGames.h"
#include "ui/PleaseWaitAnim.h"
#include "ui/RateWindow.h"
#include "ui/ReglamentWindow.h"

namespace {

constexpr eng::Rect kFullScreen{0, 0, eng::kDesignWidth, eng::kDesignHeight};

// Keeps no flag, so every builder that calls it adds the clips again. Without a runtime it does
// nothing, and the clips must then be registered some other way.
void registerClipsOnce() {
    if (eng::Runtime::exists()) registerWindowClips(eng::Runtime::current().clips());
}

// These helpers dereference without a check: the named child must exist and carry a Label, as the
// views from Style's helpers do.
eng::Label& labelOf(eng::View& v) { return *v.get<eng::Label>(); }
eng::Label& captionOf(eng::View& button) { return labelOf(*button.find("Text")); }
// The title lies inside the "Header" band, not directly under the body, so this relies on find
// searching below the first level.
eng::Label& titleOf(eng::View& cardBody) { return labelOf(*cardBody.find("Title")); }

// A wrapped text block that may shrink a little, never below readable.
eng::Label& addBodyText(eng::View& card, eng::Rect rect, float size) {
    auto& label = *Style::addLabel(card, "Text", rect, "", size).get<eng::Label>();
    label.wrap = true;
    label.minFontSize = Style::textSmall - 6;
    return label;
}

eng::Label& wrapCaption(eng::View& button, float minSize) {
    auto& label = captionOf(button);
    label.wrap = true;
    label.minFontSize = minSize;
    return label;
}

// Only for views that already carry a Button, such as those from Style::addButton; there is no
// null check.
void onTap(eng::View& button, std::function<void()> handler) {
    button.get<eng::Button>()->addHandler(std::move(handler));
}

// A row of gold gems (squares turned on their corner) centred on (cx, cy), `gap` apart.
void addGems(eng::View& parent, float cx, float cy, std::initializer_list<float> sizes, float gap) {
    // Starts half the row's width left of the centre: five gems 120 apart around 480 stand at 240,
    // 360, 480, 600 and 720.
    float x = cx - gap * static_cast<float>(sizes.size() - 1) / 2;
    int i = 0;
    for (float size : sizes) {
        // Each gem is placed by its centre, so mixed sizes stay on one line. Turned by 45 degrees,
        // a square of 64 reaches about 90 across, and the gap has to leave room for that.
        auto& gem = parent.addChild("Gem" + std::to_string(i++), {x - size / 2, cy - size / 2, size, size});
        gem.clip.rotation = 45;
        gem.add<eng::Image>(Style::coinDark, Style::radiusSmall).raycastTarget = false;
        const float inset = size * 0.14f;
        auto& face = gem.addChild("Face", {inset, inset, size - 2 * inset, size - 2 * inset});
        face.add<eng::Image>(Style::coin, Style::radiusSmall / 2).raycastTarget = false;
        x += gap;
    }
}

// A little photograph with a sun and a hill, the thing the rules tell the player to tap.
void addPhotoIcon(eng::View& parent, eng::Rect rect) {
    auto& icon = parent.addChild("PhotoIcon", rect);
    icon.add<eng::Image>(Style::secondary, Style::radiusSmall).raycastTarget = false;
    // All inner sizes follow from the rectangle's height, so the picture scales. At 190 by 150 the
    // frame is 18 wide and the sky 154 by 114.
    const float pad = rect.h * 0.12f;
    auto& sky = icon.addChild("Sky", {pad, pad, rect.w - 2 * pad, rect.h - 2 * pad});
    sky.add<eng::Image>(eng::Color{0.80f, 0.92f, 1.0f, 1}, Style::radiusSmall / 2).raycastTarget = false;
    const float sun = rect.h * 0.22f;
    sky.addChild("Sun", {sky.rect.w - sun * 1.6f, sun * 0.4f, sun, sun})
        .add<eng::Image>(Style::coin, sun / 2)
        .raycastTarget = false;
    // A hill: a turned square whose lower half sinks into the grass strip.
    const float grass = sky.rect.h * 0.34f;
    // The square's centre lies on the top edge of the grass. Half its diagonal is 1.35 * 0.707,
    // about 0.95 of the grass height, so the lower corner stays hidden; a factor above about 1.41
    // would let it show below the strip.
    const float hill = grass * 1.35f;
    auto& h = sky.addChild("Hill", {sky.rect.w * 0.38f - hill / 2, sky.rect.h - grass - hill / 2, hill, hill});
    h.clip.rotation = 45;
    h.add<eng::Image>(Style::positive, Style::radiusSmall / 2).raycastTarget = false;
    sky.addChild("Grass", {0, sky.rect.h - grass, sky.rect.w, grass})
        .add<eng::Image>(Style::positive, Style::radiusSmall / 2)
        .raycastTarget = false;
}

}  // namespace

eng::View& buildRulesWindow(eng::View& parent) {
    registerClipsOnce();
    auto& window = parent.addChild("reglamentwindow", kFullScreen);
    window.setActive(false);
    window.add<eng::Animator>();
    auto& texts = window.add<ReglamentWindow>();
    auto& exit = window.add<ExitWindows>();
    // Here the animated view and the one handed to ExitWindows are the same; the rate window
    // splits them.
    exit.game = &window;

    Style::addDimmer(window);
    const float w = 920, h = 1140;
    auto& card = Style::addWindowCard(window, "Card", {(eng::kDesignWidth - w) / 2, 390, w, h});
    texts.uppanel = &titleOf(card);
    addPhotoIcon(card, {(w - 190) / 2, 225, 190, 150});
    texts.reglament = &addBodyText(card, {60, 400, w - 120, 500}, Style::text);
    auto& ok = Style::addButton(card, "OkButton", {(w - 480) / 2, 940, 480, 150}, "", Style::primary,
                                Style::textLarge);
    texts.ok = &captionOf(ok);
    // The handler holds a reference to a behaviour of this same window, so it must not be kept or
    // called after the window is gone.
    onTap(ok, [&exit] {
        Click::ClickSou();
        exit.ExitAnim(kWindowCloseClip);
    });
    return window;
}

eng::View& buildRateWindow(eng::View& parent) {
    registerClipsOnce();
    auto& window = parent.addChild("RateWindow", kFullScreen);
    window.setActive(false);
    auto& rate = window.add<RateWindow>();
    rate.openurl = GameSettings::get().openurl;

    // The animator and ExitWindows sit on this inner view, while the outer window is the one that
    // starts hidden and is given to ExitWindows as its game.
    auto& body = window.addChild("iwindow", kFullScreen);
    body.add<eng::Animator>();
    auto& exit = body.add<ExitWindows>();
    exit.game = &window;
    rate.iwindow = &body;

    Style::addDimmer(body);
    const float w = 960, h = 1460;
    auto& card = Style::addWindowCard(body, "Card", {(eng::kDesignWidth - w) / 2, 230, w, h},
                                      Style::primary);
    rate.uppanel = &titleOf(card);
    addGems(card, w / 2, 290, {64, 64, 64, 64, 64}, 120);  // five stars to give
    rate.reglament = &addBodyText(card, {60, 380, w - 120, 590}, Style::text + 2);

    auto& rateButton = Style::addButton(card, "RateButton", {60, 1000, w - 120, 190}, "",
                                        Style::positive, Style::text - 4);
    rate.rate = &wrapCaption(rateButton, Style::textSmall - 8);
    // The link is opened before the closing starts, and both buttons end in the same closing clip.
    onTap(rateButton, [&rate, &exit] {
        Click::ClickSou();
        rate.OpenUrl();
        exit.ExitAnim(kWindowCloseClip);
    });

    auto& closeButton = Style::addButton(card, "CloseButton", {60, 1230, w - 120, 170}, "",
                                         Style::quiet, Style::text - 8);
    rate.glose = &wrapCaption(closeButton, Style::textSmall - 8);
    onTap(closeButton, [&exit] {
        Click::ClickSou();
        exit.ExitAnim(kWindowCloseClip);
    });
    return window;
}

eng::View& buildVictoryWindow(eng::View& parent, std::function<void()> onNext) {
    registerClipsOnce();
    auto& window = parent.addChild("winVictory", kFullScreen);
    window.setActive(false);
    window.add<eng::Animator>();
    auto& texts = window.add<TextVictory>();

    Style::addDimmer(window);
    const float w = 900, h = 880;
    auto& card = Style::addWindowCard(window, "Card", {(eng::kDesignWidth - w) / 2, 520, w, h},
                                      Style::positive, 220);
    // The gems go into the header, which is as wide as the card and 220 high here, so 110 is its
    // middle.
    addGems(*card.find("Header"), w / 2, 110, {80, 118, 80}, 190);

    auto& praise = Style::addLabel(card, "Praise", {50, 250, w - 100, 220}, "", Style::title + 14);
    praise.get<eng::Label>()->minFontSize = Style::textLarge;
    texts.victorytext = praise.get<eng::Label>();
    // This text is taken when the window is built, and no pointer to the label is handed on. The
    // praise and the button caption, in contrast, are reachable through TextVictory.
    Style::addLabel(card, "Level", {50, 470, w - 100, 100}, LevelBulding::translateTextLevel,
                    Style::text + 4, Style::inkSoft);

    auto& next = Style::addButton(card, "NextButton", {(w - 600) / 2, 630, 600, 170}, "",
                                  Style::primary, Style::textLarge);
    texts.nexttext = &captionOf(next);
    // An empty onNext is allowed: the tap then only clicks. Nothing here closes the window, so
    // leaving it is up to the callback.
    onTap(next, [onNext = std::move(onNext)] {
        Click::ClickSou();
        if (onNext) onNext();
    });
    return window;
}

// Unlike the windows above, this panel has no Animator and needs no clips; PleaseWaitAnim gets the
// panel itself and its label.
eng::View& buildPleaseWaitPanel(eng::View& parent) {
    auto& panel = parent.addChild("pleasewait", kFullScreen);
    panel.setActive(false);
    auto& wait = panel.add<PleaseWaitAnim>();
    wait.objectwait = &panel;

    Style::addDimmer(panel);
    const float w = 800, h = 330;
    auto& card = Style::addCard(panel, "Card", {(eng::kDesignWidth - w) / 2, 800, w, h});
    const eng::Color dots[] = {Style::primary, Style::coin, Style::secondary};
    for (int i = 0; i < 3; ++i) {
        // The dots start at 270, 370 and 470 and are 60 wide, so the row runs from 270 to 530,
        // centred on 400.
        auto& dot = card.addChild("Dot" + std::to_string(i), {w / 2 - 130 + 100.0f * i, 50, 60, 60});
        dot.add<eng::Image>(dots[i], 30).raycastTarget = false;
    }
    auto& text = Style::addLabel(card, "Text", {40, 150, w - 80, 140}, "", Style::textLarge - 8);
    text.get<eng::Label>()->minFontSize = Style::textSmall;
    wait.pleasewaittext = text.get<eng::Label>();
    return panel;
}

eng::View& addMoreGamesButton(eng::View& parent, eng::Rect rect) {
    auto& button = Style::addButton(parent, "MoreGames", rect, "", Style::secondary, Style::text);
    auto& more = button.add<MoreGames>();
    more.moregame = &captionOf(button);
    onTap(button, [&more] {
        Click::ClickSou();
        more.OpenUrl();
    });
    return button;
}

// The second value of each clip is its length and matches the last key. In the closing clip the
// Step keys hold the faded, shrunken look from 0.16 to 0.2 seconds; the look returns to normal at
// the same moment as the "Close" event, so the two times must be changed together.
void registerWindowClips(eng::ClipLibrary& clips) {
    using eng::Clip;
    using eng::Ease;
    using P = Clip::Property;

    // The fade is over at 0.2 seconds, so the card is fully visible while it is still growing into
    // place.
    clips.add(Clip{"reglamentwindow_anim", 0.45f,
                   {{"", P::Alpha, {{0, 0, Ease::EaseOut}, {0.2f, 1}}},
                    {"Card", P::Scale, {{0, 0.6f, Ease::BackOut}, {0.45f, 1}}}},
                   {}});
    clips.add(Clip{"ratewindow_anim", 0.5f,
                   {{"", P::Alpha, {{0, 0, Ease::EaseOut}, {0.2f, 1}}},
                    {"Card", P::OffsetY, {{0, 600, Ease::BackOut}, {0.5f, 0}}}},
                   {}});
    // Has no "Card" track, so it doesn't depend on a child of that name.
    clips.add(Clip{"BigImageWindowStart", 0.3f,
                   {{"", P::Scale, {{0, 0.2f, Ease::BackOut}, {0.3f, 1}}},
                    {"", P::Alpha, {{0, 0, Ease::EaseOut}, {0.15f, 1}}}},
                   {}});
    // Fades out, then hides the window and puts its look back for the next showing.
    clips.add(Clip{kWindowCloseClip, 0.2f,
                   {{"", P::Alpha, {{0, 1, Ease::EaseIn}, {0.16f, 0, Ease::Step}, {0.2f, 1}}},
                    {"Card", P::Scale, {{0, 1, Ease::EaseIn}, {0.16f, 0.9f, Ease::Step}, {0.2f, 1}}}},
                   {{0.2f, "Close"}}});
}
