#include "screens/Screens.h"

#include "screens/ScreenIndex.h"

void registerScreens(eng::Runtime& runtime) {
    runtime.registerScreen(ScreenIndex::Language, buildLanguageScreen);
    runtime.registerScreen(ScreenIndex::LevelSelection, buildLevelSelectionScreen);
    runtime.registerScreen(ScreenIndex::Board, buildBoardScreen);
    runtime.registerScreen(ScreenIndex::Start, buildStartScreen);
    runtime.registerScreen(ScreenIndex::WordListBuilder, buildWordListBuilderScreen);
}
