#include "screens/Screens.h"

void buildLanguageScreen(eng::View& root) { (void)root; }
