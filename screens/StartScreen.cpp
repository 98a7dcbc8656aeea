#include "screens/Screens.h"

void buildStartScreen(eng::View& root) { (void)root; }
