#pragma once
#include <functional>
#include <vector>

#include "engine/behaviour/Behaviour.h"

// Raises the level-completed sound event; its listeners are wired by the screen's design.
class SoundClass : public eng::Cloneable<SoundClass, eng::Behaviour> {
public:
    struct Sound {
        std::vector<std::function<void()>> listeners;
        void Invoke() const {
            for (auto& l : listeners) l();
        }
    };
    Sound soundS;
    void ClickSound() { soundS.Invoke(); }
};
