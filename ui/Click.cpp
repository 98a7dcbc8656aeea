#include "ui/Click.h"

bool Click::souStatus = false;

void Click::ClickSou() {}
void Click::ClickSou2() {}
void Click::start() {}
