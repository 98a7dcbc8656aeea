#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour/Behaviour.h"
#include "engine/view/Color.h"
#include "engine/view/Template.h"
#include "engine/view/View.h"
#include "data/GameCounts.h"
#include "data/LanguageRecord.h"

// The language screen's component, the first screen the game opens. On the very first start
// it creates the save file; when a language is already recorded it moves straight on to the
// start screen, otherwise it shows the language window with one button per language.
//
// `translate` is the current language index, 0..6 in the order English, French, Russian,
// Spanish, Portuguese, German, Italian; 0 until a language is known.
class LangList : public eng::Cloneable<LangList, eng::Behaviour> {
public:
    static constexpr int kLanguages = GameCounts::kLanguages;

    static int translate;

    eng::View* LangContent = nullptr;  // the buttons are appended here, in language order
    eng::Template LangPrefs;           // one button, carrying a LanguageButton
    eng::View* WindowLang = nullptr;   // shown only while no language is chosen
    std::vector<eng::Color> collang;   // button colour by language index
    // The save file and the click sound lie in layers above this folder: the language
    // screen's wiring hands them in. Without a record the screen asks for the language.
    std::shared_ptr<LanguageRecord> newsaves;
    std::function<void()> clickSound;

    void start() override;
    // Copies the button template for language `indexbut` into LangContent.
    void InstantiateLanguageList(int indexbut);
    // What a tap on the button of language `indexbut` does.
    void ChooseLanguage(int indexbut);

    const std::array<std::string, kLanguages>& captions() const { return langTranslate; }

    void references(eng::References& r) override { r(LangContent, WindowLang); }

private:
    std::array<std::string, kLanguages> langTranslate = {
        "English", "Français", "Русский", "Español", "Português", "Deutsch", "Italiano"};
};
