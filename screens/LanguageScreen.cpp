#include <string>

#include "data/LangList.h"
#include "data/LanguageButton.h"
#include "engine/components/Button.h"
#include "engine/components/GridLayout.h"
#include "engine/components/Image.h"
#include "engine/components/Label.h"
#include "screens/MenuLook.h"
#include "screens/SavedLanguage.h"
#include "screens/Screens.h"
#include "screens/SoundView.h"
#include "screens/Style.h"
#include "ui/Click.h"

namespace {

constexpr float kButtonW = 720, kButtonH = 136, kButtonGap = 26;

// One language button: its own image is the face that takes the language's colour (the
// first image LangList finds) and a white caption.
eng::Template languageButtonTemplate() {
    auto templ = eng::makeTemplate("LanguageButton", {0, 0, kButtonW, kButtonH});
    templ->add<eng::Image>(Style::secondary, kButtonH / 2);
    auto& button = templ->add<eng::Button>();
    auto& text = templ->addChild("Text", {20, 0, kButtonW - 40, kButtonH});
    auto& label = Style::onFace(text.add<eng::Label>("", Style::textLarge, Style::white));
    auto& lb = templ->add<LanguageButton>();
    lb.languageButton = &button;
    lb.textLang = &label;
    return templ;
}

}  // namespace

void buildLanguageScreen(eng::View& root) {
    ensureSoundView(root);
    MenuLook::addBackKey(root);
    MenuLook::addBackground(root);

    auto& list = root.addChild("LangList");
    auto& lang = list.add<LangList>();
    // Starts before the screen's other components read the save file it may have to create.
    lang.executionOrder = -10;
    lang.newsaves = std::make_shared<SavedLanguage>();
    lang.clickSound = [] { Click::ClickSou(); };
    lang.collang = {
        {0.93f, 0.33f, 0.31f, 1},  // English
        {0.25f, 0.47f, 0.96f, 1},  // French
        {0.56f, 0.36f, 0.95f, 1},  // Russian
        {0.98f, 0.55f, 0.16f, 1},  // Spanish
        {0.16f, 0.68f, 0.40f, 1},  // Portuguese
        {0.07f, 0.62f, 0.70f, 1},  // German
        {0.90f, 0.30f, 0.60f, 1},  // Italian
    };

    // Shown only while no language is chosen; hidden by design so that a returning player,
    // who moves straight on to the start screen, never sees it.
    auto& window = root.addChild("WindowLang", {0, 0, eng::kDesignWidth, eng::kDesignHeight});
    window.setActive(false);
    MenuLook::addTitle(window, 130, 96);
    const float listH = 7 * kButtonH + 6 * kButtonGap;
    const float headerH = 170;
    const float cardW = 860, cardH = headerH + 60 + listH + 60;
    auto& card = Style::addWindowCard(window, "Card", {(eng::kDesignWidth - cardW) / 2, 360, cardW, cardH});
    auto& header = *card.find("Header");
    MenuLook::addGlobe(header, "Globe", {cardW / 2 - 55, headerH / 2 - 55, 110, 110}, Style::white);

    auto& content = card.addChild("LangContent", {0, headerH + 60, cardW, listH});
    auto& grid = content.add<eng::GridLayout>();
    grid.columns = 1;
    grid.cellSize = {kButtonW, kButtonH};
    grid.spacing = {0, kButtonGap};

    lang.LangContent = &content;
    lang.LangPrefs = languageButtonTemplate();
    lang.WindowLang = &window;
}
