#include "screens/Screens.h"

void buildLevelSelectionScreen(eng::View& root) { (void)root; }
