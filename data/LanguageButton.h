#pragma once
#include "engine/behaviour/Behaviour.h"
#include "engine/components/Button.h"
#include "engine/components/Label.h"

// One button of the language window; LangList sets it up when it copies the template.
class LanguageButton : public eng::Cloneable<LanguageButton, eng::Behaviour> {
public:
    eng::Button* languageButton = nullptr;
    eng::Label* textLang = nullptr;
    int numberButton = 0;  // the language index the button stands for

    void references(eng::References& r) override { r(languageButton, textLang); }
};
