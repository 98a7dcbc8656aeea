#include "menus/LevelBulding.h"

int LevelBulding::indexT = 0;
std::string LevelBulding::translateTextLevel;
