#pragma once
#include "engine/behaviour/Behaviour.h"

// The language screen's component. `translate` is the current language index, 0..6 in the
// order English, French, Russian, Spanish, Portuguese, German, Italian.
class LangList : public eng::Cloneable<LangList, eng::Behaviour> {
public:
    static int translate;
};
