#pragma once
#include "engine/behaviour/Behaviour.h"
#include "engine/components/Label.h"

// The rules window's texts.
class ReglamentWindow : public eng::Cloneable<ReglamentWindow, eng::Behaviour> {
public:
    eng::Label* uppanel = nullptr;
    eng::Label* reglament = nullptr;
    eng::Label* ok = nullptr;

    void start() override;

    void remap(const eng::CloneMap& m) override {
        uppanel = m(uppanel);
        reglament = m(reglament);
        ok = m(ok);
    }
};
