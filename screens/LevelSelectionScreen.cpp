/*
 * Assembles the level list by creating the logic components first and then handing them pointers
 * to the views they work on. LevelBulding receives its level count, colours, pictures and button
 * template, then the grid, title label, wait panel and content gate as each is built;
 * ResetProgress gets its button and window in the same way. Tap handlers keep references to these
 * components, so the views that carry them must live as long as the buttons.
 */
#include <string>

#include "data/ScreenIndex.h"
#include "data/TranslateVariableText.h"
#include "engine/components/Button.h"
#include "engine/components/GridLayout.h"
#include "engine/components/Image.h"
#include "engine/components/Label.h"
#include "engine/components/ScrollArea.h"
#include "level/LevelAssets.h"
#include "menus/LevelBulding.h"
#include "menus/LoadScene.h"
#include "save/ResetProgress.h"
#include "screens/ContentGateLook.h"
#include "screens/LevelButtonLook.h"
#include "screens/MenuLook.h"
#include "screens/ResetLook.h"
#include "screens/Screens.h"
#include "screens/SoundView.h"
#include "screens/Style.h"
#include "screens/Windows.h"
#include "ui/Click.h"

namespace {

constexpr float kHeaderH = 250;
constexpr int kColumns = 3;
constexpr float kGap = 36;
constexpr float kResetW = 260;

}  // namespace

void buildLevelSelectionScreen(eng::View& root) {
    ensureSoundView(root);
    registerWindowClips(eng::Runtime::current().clips());
    ResetLook::registerClips(eng::Runtime::current().clips());
    LevelButtonLook::registerClips(eng::Runtime::current().clips());
    MenuLook::addBackKey(root);
    MenuLook::addBackground(root);

    auto& levels = root.addChild("LevelBulding");
    auto& building = levels.add<LevelBulding>();
    auto& load = levels.add<LoadScene>();
    building.NumberLevels = TranslateVariableText::kLevels;
    building.color.assign(LevelButtonLook::kColours.begin(), LevelButtonLook::kColours.end());
    // The level's first picture stands for it.
    building.childrenimage = levelListPictures();
    building.LPrefs = LevelButtonLook::makeTemplate();

    // The grid scrolls under the header.
    const float gridTop = kHeaderH + 10;
    // With a header of 250 the grid starts at 260, and the same 260 comes off its height, so its
    // lower edge meets the foot of the design area.
    auto& grid = root.addChild("LContent", {0, gridTop, eng::kDesignWidth, eng::kDesignHeight - gridTop});
    grid.add<eng::ScrollArea>();
    auto& layout = grid.add<eng::GridLayout>();
    layout.columns = kColumns;
    // A row needs 3 * kWidth + 2 * 36 units across; check that against kDesignWidth before
    // changing the columns, the gap or the button width.
    layout.cellSize = {LevelButtonLook::kWidth, LevelButtonLook::kHeight};
    layout.spacing = {kGap, kGap};
    layout.paddingTop = 36;
    building.LContent = &grid;

    auto& header = root.addChild("Header", {0, 0, eng::kDesignWidth, kHeaderH});
    header.add<eng::Image>(Style::backgroundTop);
    // The title between the back arrow and the reset button, which sits in the header so that
    // the list never passes under it.
    auto& title = Style::addLabel(header, "Title", {180, 40, eng::kDesignWidth - 180 - kResetW - 60, 170}, "",
                                  Style::textLarge + 8, Style::white);
    building.chooselevel = title.get<eng::Label>();

    auto& back = MenuLook::addBackArrow(header, {40, 65, 120, 120}, Style::backgroundTop);
    back.get<eng::Button>()->addHandler([&load] {
        Click::ClickSou();
        load.Loadingnext(ScreenIndex::Start);
    });

    auto& resetHolder = root.addChild("ResetProgress");
    auto& reset = resetHolder.add<ResetProgress>();
    reset.value = 5;
    // The component has to exist before its button and window, because both builders store a
    // reference to it in their handlers and fill in its label pointers.
    reset.ResetButton = &ResetLook::addResetButton(
        header, {eng::kDesignWidth - 40 - kResetW, (kHeaderH - 110) / 2 + 5, kResetW, 110}, reset);
    reset.ResetWindow = &ResetLook::addResetWindow(root, reset);

    // The panel comes first: the next line dereferences this pointer to build the gate.
    building.pleasewait = &buildPleaseWaitPanel(root);
    building.picturesgate = addContentGate(root, *building.pleasewait);
}
