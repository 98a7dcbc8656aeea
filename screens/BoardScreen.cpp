#include "screens/Screens.h"

void buildBoardScreen(eng::View& root) { (void)root; }
