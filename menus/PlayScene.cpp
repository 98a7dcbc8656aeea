#include "menus/PlayScene.h"

#include "data/LangList.h"
#include "data/TextCase.h"
#include "data/TranslateVariableText.h"

namespace {

void setText(eng::Label* label, const std::string& text) {
    if (label) label->text = text;
}

void setToggle(eng::Toggle* toggle, bool on) {
    if (toggle) toggle->setWithoutNotify(on);
}

}  // namespace

void PlayScene::start() {
    newsaves.LoadSave();
    sizeTiles = newsaves.sizeTiles;
    // The board reads only 1 as big tiles; any other saved value (only a hand-edited file
    // holds one) plays standard tiles, so the toggles show standard for it too.
    if (sizeTiles == 1)
        setToggle(smallTiles, false);
    else
        setToggle(bigImage, false);

    const int t = LangList::translate;
    setText(langtext, TextCase::lower(TranslateVariableText::m_languageLabel[t]));
    setText(chooseSize, TranslateVariableText::sizetile1[t]);
    setText(normalTile, TranslateVariableText::sizetile2[t]);
    setText(bigTile, TranslateVariableText::sizetile3[t]);
    setText(playtext, TranslateVariableText::m_play[t]);
}

void PlayScene::TogglesmallTiles() { choose(0); }

void PlayScene::TogglebigImage() { choose(1); }

void PlayScene::choose(int size) {
    newsaves.LoadSave();
    newsaves.sizeTiles = size;
    newsaves.ValueSave();
    sizeTiles = size;
    setToggle(smallTiles, size == 0);
    setToggle(bigImage, size == 1);
}

bool PlayScene::invoke(std::string_view operation) {
    if (operation == "TogglesmallTiles")
        TogglesmallTiles();
    else if (operation == "TogglebigImage")
        TogglebigImage();
    else
        return false;
    return true;
}
