#pragma once
#include "engine/behaviour/Behaviour.h"

// Keeps its view, and the sound it carries, alive across screen changes.
class DontDestroySound : public eng::Cloneable<DontDestroySound, eng::Behaviour> {
public:
    void start() override;
};
