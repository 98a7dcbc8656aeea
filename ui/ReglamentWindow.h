#pragma once
#include "engine/behaviour/Behaviour.h"
#include "engine/components/Label.h"

// The rules window's texts.
class ReglamentWindow : public eng::Cloneable<ReglamentWindow, eng::Behaviour> {
public:
    // Each label is optional: `start` skips a null one and still fills the others.
    eng::Label* uppanel = nullptr;
    eng::Label* reglament = nullptr;
    eng::Label* ok = nullptr;

    void start() override;

    void references(eng::References& r) override { r(uppanel, reglament, ok); }
};
