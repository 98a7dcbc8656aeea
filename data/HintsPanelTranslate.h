#pragma once
#include <array>

#include "engine/behaviour/Behaviour.h"
#include "engine/components/Label.h"

// The hints panel's texts: title, the three offers (reveal a slice, reveal a word, shuffle)
// and the prices of the first two for the level being played.
class HintsPanelTranslate : public eng::Cloneable<HintsPanelTranslate, eng::Behaviour> {
public:
    eng::Label* hinttext = nullptr;
    std::array<eng::Label*, 3> bigtext{};
    std::array<eng::Label*, 3> smalltext{};
    std::array<eng::Label*, 2> count{};  // small hint, big hint
    eng::Label* freetext = nullptr;

    // Fills m_hbBigText and m_hbSmallText, then binds every label once.
    void start() override;

    void references(eng::References& r) override;
};
