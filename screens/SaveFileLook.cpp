/*
 * Builds the save-file button and its window around one SaveFileMenu component, which does the
 * actual work. The component is created first, addWindow then fills in its label pointers and
 * connects the taps to Download and Load, and the round button opens it through Show. Captions
 * start out empty here, since the component holds the labels they go into. When a save has been
 * replaced, onReplaced shows the message and then runs the caller's reopen.
 */
#include "screens/SaveFileLook.h"

#include "engine/backend/FileTransfer.h"
#include "engine/components/Animator.h"
#include "engine/components/Button.h"
#include "engine/components/Image.h"
#include "engine/components/Label.h"
#include "menus/SaveFileMenu.h"
#include "screens/NoticeLine.h"
#include "screens/Style.h"
#include "screens/Windows.h"
#include "ui/Click.h"
#include "ui/ExitWindows.h"

namespace {

eng::Label& captionOf(eng::View& button) { return *button.find("Text")->get<eng::Label>(); }

void onTap(eng::View& button, std::function<void()> handler) {
    // Wraps the action so that the click sounds before it runs, which spares the callers from
    // playing it themselves. The handler is moved into the closure, so it lives as long as the
    // button keeps that closure.
    button.get<eng::Button>()->addHandler([handler = std::move(handler)] {
        Click::ClickSou();
        handler();
    });
}

// A round blue button with the usual three bars of a menu.
eng::View& addMenuButton(eng::View& parent, eng::Rect rect) {
    auto& button = parent.addChild("SaveFileButton", rect);
    button.addChild("Shadow", {0, 8, rect.w, rect.h}).add<eng::Image>(Style::shadow, rect.h / 2).raycastTarget = false;
    button.addChild("Face", {0, 0, rect.w, rect.h}).add<eng::Image>(Style::secondary, rect.h / 2);
    const float barW = rect.w * 0.46f, barH = rect.h * 0.08f, gap = rect.h * 0.15f;
    for (int i = 0; i < 3; ++i) {
        // The factor i - 1 runs through -1, 0 and 1, which places the bars evenly about the
        // middle. For a height of 130 the step is 19.5 and the tops lie at 40.3, 59.8 and 79.3.
        auto& bar = button.addChild("Bar" + std::to_string(i),
                                    {(rect.w - barW) / 2, rect.h / 2 - barH / 2 + static_cast<float>(i - 1) * gap, barW, barH});
        bar.add<eng::Image>(Style::white, barH / 2).raycastTarget = false;
    }
    button.add<eng::Button>();
    return button;
}

eng::View& addWindow(eng::View& root, SaveFileMenu& menu) {
    auto& window = root.addChild("SaveFileWindow", {0, 0, eng::kDesignWidth, eng::kDesignHeight});
    // The window starts inactive, so building it with the screen shows nothing until it is opened.
    window.setActive(false);
    window.add<eng::Animator>();
    auto& exit = window.add<ExitWindows>();
    exit.game = &window;
    Style::addDimmer(window);

    const float w = 900, h = 1060;
    auto& card = Style::addWindowCard(window, "Card", {(eng::kDesignWidth - w) / 2, 400, w, h});
    auto& title = *card.find("Title");
    // The side margins of 150 keep the title centred and clear of the close button, which begins
    // 130 units from the right edge.
    title.rect = {150, 0, w - 300, title.rect.h};
    menu.title = title.get<eng::Label>();

    auto& explain = *Style::addLabel(card, "Explain", {60, 220, w - 120, 230}, "", Style::text).get<eng::Label>();
    explain.wrap = true;
    explain.minFontSize = Style::textSmall;
    menu.explain = &explain;

    const float buttonW = 600, buttonH = 150;
    // The column is laid out by hand: this button ends at 640, the next spans 680 to 830, and the
    // status runs from 860 to 1030 in a card of 1060. A taller button means shifting everything
    // below it.
    auto& download = Style::addButton(card, "DownloadButton", {(w - buttonW) / 2, 490, buttonW, buttonH}, "",
                                      Style::primary, Style::textLarge - 8);
    menu.download = &captionOf(download);
    onTap(download, [&menu] { menu.Download(); });
    auto& load = Style::addButton(card, "LoadButton", {(w - buttonW) / 2, 680, buttonW, buttonH}, "",
                                  Style::secondary, Style::textLarge - 8);
    menu.load = &captionOf(load);
    onTap(load, [&menu] { menu.Load(); });

    auto& status = *Style::addLabel(card, "Status", {60, 860, w - 120, 170}, "", Style::textSmall, Style::inkSoft)
                        .get<eng::Label>();
    status.wrap = true;
    status.minFontSize = Style::textSmall - 10;
    // The status label has room for a wrapped message, and its text may shrink by up to 10 units
    // below textSmall to fit.
    menu.status = &status;

    auto& close = Style::addButton(card, "CloseButton", {w - 130, 40, 100, 100}, "×", Style::white,
                                   Style::textLarge + 8, Style::backgroundTop);
    close.find("Text")->rect = {0, -4, 100, 100};
    onTap(close, [&exit] { exit.ExitAnim(kWindowCloseClip); });
    return window;
}

}  // namespace

SaveFileMenu* addSaveFileMenu(eng::View& root, std::function<void()> reopen) {
    // This check comes before anything is added to the root, so a null result leaves the screen
    // untouched. Callers must test the pointer before using it.
    if (!eng::FileTransfer::installed()) return nullptr;
    auto& holder = root.addChild("SaveFileMenu");
    auto& menu = holder.add<SaveFileMenu>();
    menu.window = &addWindow(root, menu);
    menu.onReplaced = [reopen = std::move(reopen)](const std::string& told) {
        // The notice hangs on the overlay root, not on this screen's root, so it does not belong
        // to the views that reopen may replace. It goes first because reopen may end the screen
        // that holds this closure.
        showNoticeLine(told);
        reopen();
    };
    onTap(addMenuButton(root, {40, 50, 130, 130}), [&menu] { menu.Show(); });
    // The component belongs to its holder view, so the pointer is good only while that view exists
    // and must not be deleted by the caller.
    return &menu;
}
