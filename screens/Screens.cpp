#include "screens/Screens.h"

#include "screens/AdOverlay.h"
#include "screens/ScreenIndex.h"

void registerScreens(eng::Runtime& runtime) {
    AdOverlay::install();  // the house ads draw in the screens' look
    runtime.registerScreen(ScreenIndex::Language, buildLanguageScreen);
    runtime.registerScreen(ScreenIndex::LevelSelection, buildLevelSelectionScreen);
    runtime.registerScreen(ScreenIndex::Board, buildBoardScreen);
    runtime.registerScreen(ScreenIndex::Start, buildStartScreen);
    runtime.registerScreen(ScreenIndex::WordListBuilder, buildWordListBuilderScreen);
}
