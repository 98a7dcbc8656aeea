#include "screens/Screens.h"

void buildWordListBuilderScreen(eng::View& root) { (void)root; }
