#pragma once
#include <string>

#include "engine/behaviour/Behaviour.h"

// The level screen's component. `indexT` is the level being played (0..49) and
// `translateTextLevel` the caption of the tapped level button, the board's title.
class LevelBulding : public eng::Cloneable<LevelBulding, eng::Behaviour> {
public:
    static int indexT;
    static std::string translateTextLevel;
};
