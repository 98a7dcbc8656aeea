#pragma once
#include "engine/screen/Runtime.h"
#include "engine/view/View.h"

// Registers every screen by its index (ScreenIndex) with the runtime.
void registerScreens(eng::Runtime& runtime);

// One builder per screen, each in its own file: builds the screen's views, templates,
// clips and wiring under `root`.
void buildLanguageScreen(eng::View& root);
void buildLevelSelectionScreen(eng::View& root);
void buildBoardScreen(eng::View& root);
void buildStartScreen(eng::View& root);
void buildWordListBuilderScreen(eng::View& root);
