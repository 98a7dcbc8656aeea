#pragma once
#include "engine/behaviour/Behaviour.h"
#include "engine/components/Label.h"
#include "engine/view/View.h"

// The please-wait overlay. Its text is in the language recorded in the save file (the
// player's choice), or in the current language when the file is missing or records none.
class PleaseWaitAnim : public eng::Cloneable<PleaseWaitAnim, eng::Behaviour> {
public:
    eng::View* objectwait = nullptr;
    eng::Label* pleasewaittext = nullptr;

    void start() override;
    void ShowPleaseWait();
    bool invoke(std::string_view operation) override;

    // The language index the text is shown in (always 0..6).
    static int language();

    void references(eng::References& r) override { r(objectwait, pleasewaittext); }
};
