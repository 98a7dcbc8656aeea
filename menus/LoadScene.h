#pragma once
#include <string_view>

#include "engine/behaviour/Behaviour.h"
#include "save/SaveValue.h"

// Screen switching for the screens' controls. Every change is a request that takes effect
// when the current frame step ends.
//
// Clip events reach the operations by name with the target after a colon:
// "Loadingnext:1", "AdLoadingnext:1", "LoadingLangScene:0".
class LoadScene : public eng::Cloneable<LoadScene, eng::Behaviour> {
public:
    // Opens the screen with index `i`.
    void Loadingnext(int i);
    // Hides the banner advertisement, then opens the screen with index `i`.
    void AdLoadingnext(int i);
    // Forgets the chosen language (languageCount -1 in the save file) and opens screen `i`,
    // the language screen, which then asks again. Nothing else in the record changes.
    void LoadingLangScene(int i);

    bool invoke(std::string_view operation) override;

private:
    SaveValue newsaves;
};
