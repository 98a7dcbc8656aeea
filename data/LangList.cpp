#include "data/LangList.h"

#include "data/LanguageButton.h"
#include "data/ScreenIndex.h"
#include "engine/components/Image.h"
#include "engine/log/Log.h"
#include "engine/process/ProcessValues.h"
#include "engine/screen/Runtime.h"

int LangList::translate = 0;

namespace {
[[maybe_unused]] const bool kRegistered = eng::ProcessValues::add("LangList", [] { LangList::translate = 0; });
}  // namespace

void LangList::start() {
    // A recorded index past the last language (a hand-edited or foreign file) would index
    // every text table out of range; ask again instead, as for "no language".
    const int recorded = newsaves ? newsaves->LoadLanguage() : -1;
    if (recorded >= kLanguages)
        eng::Log::error("The save file records language " + std::to_string(recorded) +
                        ", which does not exist; asking for the language again");

    if (recorded < 0 || recorded >= kLanguages) {
        if (WindowLang) WindowLang->setActive(true);
    } else {
        if (WindowLang) WindowLang->setActive(false);
        translate = recorded;
        eng::Runtime::current().openScreen(ScreenIndex::Start);
    }

    // Built in both cases: a requested screen change waits for the end of this step, so the
    // buttons made on the way out are never seen.
    for (int index = 0; index < static_cast<int>(langTranslate.size()); ++index)
        InstantiateLanguageList(index);
}

void LangList::InstantiateLanguageList(int indexbut) {
    if (!LangPrefs || !LangContent) {
        eng::Log::error("LangList: the language button template or its container is missing");
        return;
    }
    eng::View& copy = eng::instantiate(LangPrefs, *LangContent);
    auto* button = copy.getInChildren<LanguageButton>();
    if (!button || !button->languageButton) {
        eng::Log::error("LangList: the language button template carries no LanguageButton");
        return;
    }
    button->numberButton = indexbut;
    if (button->textLang) button->textLang->text = langTranslate[indexbut];

    if (auto* image = button->languageButton->view().getInChildren<eng::Image>()) {
        if (indexbut < static_cast<int>(collang.size()))
            image->color = collang[indexbut];
        else
            eng::Log::error("LangList: no colour for language button " + std::to_string(indexbut));
    }
    button->languageButton->addHandler([this, indexbut] { ChooseLanguage(indexbut); });
}

void LangList::ChooseLanguage(int indexbut) {
    if (clickSound) clickSound();
    if (newsaves) newsaves->SaveLanguage(indexbut);
    translate = indexbut;
    eng::Runtime::current().openScreen(ScreenIndex::Start);
}
