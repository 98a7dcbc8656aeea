/*
 * Builds the views through which a player resets progress and ties them to a ResetProgress
 * component. The builders store label pointers in that component and leave both the button and the
 * window inactive; a tap on the button calls Show, and either way out of the window plays the
 * closing clip through ExitWindows. Clips find their targets by view name, so the names used here
 * and in registerClips must stay in step.
 */
#include "screens/ResetLook.h"

#include <functional>
#include <string>

#include "data/ScreenIndex.h"
#include "engine/components/Animator.h"
#include "engine/components/Button.h"
#include "engine/components/Image.h"
#include "engine/components/Label.h"
#include "menus/LoadScene.h"
#include "save/ResetProgress.h"
#include "screens/Style.h"
#include "screens/Windows.h"
#include "ui/Click.h"
#include "ui/ExitWindows.h"

namespace ResetLook {
namespace {

constexpr eng::Color kDanger{0.90f, 0.30f, 0.28f, 1};

// Adds the handler as it is, without a click sound, so each caller plays its own. The view must
// already carry a Button.
void onTap(eng::View& button, std::function<void()> handler) {
    button.get<eng::Button>()->addHandler(std::move(handler));
}

// Relies on a child named "Text" that has a Label, and dereferences both lookups unchecked; use it
// only on buttons made by Style::addButton.
eng::Label& captionOf(eng::View& button) { return *button.find("Text")->get<eng::Label>(); }

}  // namespace

eng::View& addResetButton(eng::View& parent, eng::Rect rect, ResetProgress& reset) {
    auto& button = Style::addButton(parent, "ResetButton", rect, "", kDanger, Style::textSmall);
    button.setActive(false);
    button.add<eng::Animator>();
    // The end event of "ResetButtonStop" reopens this screen through it.
    button.add<LoadScene>();
    captionOf(button).minFontSize = 22;
    reset.textReset = &captionOf(button);
    onTap(button, [&reset] {
        Click::ClickSou();
        reset.Show();
    });
    return button;
}

eng::View& addResetWindow(eng::View& parent, ResetProgress& reset) {
    auto& window = parent.addChild("ResetWindow", {0, 0, eng::kDesignWidth, eng::kDesignHeight});
    window.setActive(false);
    window.add<eng::Animator>();
    auto& exit = window.add<ExitWindows>();
    // ExitWindows is pointed at the view it sits on, so the whole window is what it closes, dimmer
    // included.
    exit.game = &window;

    Style::addDimmer(window);
    const float w = 900, h = 880;
    auto& card = Style::addWindowCard(window, "Card", {(eng::kDesignWidth - w) / 2, 480, w, h}, kDanger);
    // The title keeps clear of the close button on the band's right, on both sides alike.
    auto& title = *card.find("Title");
    // The close button starts at 900 - 130 = 770 and the title ends at 750, which leaves 20 units
    // between them.
    title.rect = {150, 0, w - 300, title.rect.h};
    reset.uppanel = title.get<eng::Label>();

    auto& text = Style::addLabel(card, "Warning", {60, 230, w - 120, 340}, "", Style::textLarge);
    auto& warning = *text.get<eng::Label>();
    warning.wrap = true;
    warning.minFontSize = Style::textSmall;
    reset.reglament = &warning;

    auto& ok = Style::addButton(card, "OkButton", {(w - 480) / 2, 640, 480, 160}, "", kDanger, Style::textLarge);
    reset.ok = &captionOf(ok);
    // Progress is cleared before the closing clip starts; the close button below runs the same
    // exit without that call, which is the only difference between the two answers.
    onTap(ok, [&reset, &exit] {
        Click::ClickSou();
        reset.ClearProgress();
        exit.ExitAnim(kWindowCloseClip);
    });

    // Declining: a round close button on the header band.
    auto& close = Style::addButton(card, "CloseButton", {w - 130, 40, 100, 100}, "×", Style::white,
                                   Style::textLarge + 8, kDanger);
    close.find("Text")->rect = {0, -4, 100, 100};
    onTap(close, [&exit] {
        Click::ClickSou();
        exit.ExitAnim(kWindowCloseClip);
    });
    return window;
}

void registerClips(eng::ClipLibrary& clips) {
    using eng::Clip;
    using eng::Ease;
    using P = Clip::Property;
    // An empty path addresses the view that owns the animator, while "Card" in the last clip
    // addresses a child, so the window fades in as a whole and only its card grows.
    clips.add(Clip{"ResetButtonStart", 0.45f,
                   {{"", P::Scale, {{0, 0, Ease::BackOut}, {0.45f, 1}}},
                    {"", P::Alpha, {{0, 0, Ease::EaseOut}, {0.2f, 1}}}},
                   {}});
    // The button is fully transparent at 0.3 seconds, just before its scale reaches zero. The
    // event sits at the clip's full length of 0.35, so the screen changes only after the button
    // has gone; if the clip's length changes, move the event with it.
    clips.add(Clip{"ResetButtonStop", 0.35f,
                   {{"", P::Scale, {{0, 1, Ease::EaseIn}, {0.35f, 0}}},
                    {"", P::Alpha, {{0, 1, Ease::EaseIn}, {0.3f, 0}}}},
                   {{0.35f, "Loadingnext:" + std::to_string(ScreenIndex::LevelSelection)}}});
    clips.add(Clip{"problempurchase_anim", 0.45f,
                   {{"", P::Alpha, {{0, 0, Ease::EaseOut}, {0.2f, 1}}},
                    {"Card", P::Scale, {{0, 0.6f, Ease::BackOut}, {0.45f, 1}}}},
                   {}});
}

}  // namespace ResetLook
