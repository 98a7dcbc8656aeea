#include "screens/Screens.h"

#include "data/ScreenIndex.h"
#include "menus/AndroidBackButton.h"
#include "screens/AdOverlay.h"
#include "screens/NoticeLine.h"

namespace {

// Every screen answers the back key: a builder that brings no AndroidBackButton of its own
// gets one here.
eng::Runtime::ScreenBuilder withBackKey(void (*build)(eng::View&)) {
    return [build](eng::View& root) {
        build(root);
        if (!root.getInChildren<AndroidBackButton>()) root.addChild("BackKey").add<AndroidBackButton>();
    };
}

}  // namespace

void registerScreens(eng::Runtime& runtime) {
    AdOverlay::install();  // the house ads draw in the screens' look
    tellPlayerWhenALinkFails();
    runtime.registerScreen(ScreenIndex::Language, withBackKey(buildLanguageScreen));
    runtime.registerScreen(ScreenIndex::LevelSelection, withBackKey(buildLevelSelectionScreen));
    runtime.registerScreen(ScreenIndex::Board, withBackKey(buildBoardScreen));
    runtime.registerScreen(ScreenIndex::Start, withBackKey(buildStartScreen));
    runtime.registerScreen(ScreenIndex::WordListBuilder, withBackKey(buildWordListBuilderScreen));
}
