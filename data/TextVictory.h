#pragma once
#include "engine/behaviour/Behaviour.h"
#include "engine/components/Label.h"

// The victory window's texts: a praise drawn at random and the next button's caption.
class TextVictory : public eng::Cloneable<TextVictory, eng::Behaviour> {
public:
    eng::Label* victorytext = nullptr;
    eng::Label* nexttext = nullptr;

    // Fills TranslateVariableText::m_bravoText, then binds both labels in the current
    // language; every praise of the row, the last included, can be drawn.
    void start() override;

    void references(eng::References& r) override { r(victorytext, nexttext); }
};
