#pragma once
#include "engine/behaviour/Behaviour.h"

// The start screen's component. `sizeTiles` is the board's tile size: 0 standard, 1 big;
// 1 until the start screen first starts.
class PlayScene : public eng::Cloneable<PlayScene, eng::Behaviour> {
public:
    static int sizeTiles;
};
