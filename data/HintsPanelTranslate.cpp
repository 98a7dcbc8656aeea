/*
 * Puts the hints panel into the current language when the panel starts. It first copies two local
 * tables into the shared rows of TranslateVariableText, then reads them back to bind the labels.
 * The language index picks the texts, while the level index alone picks the two prices.
 */
#include "data/HintsPanelTranslate.h"

#include <string>

#include "data/LangList.h"
#include "data/TextCase.h"
#include "data/TranslateVariableText.h"
#include "data/PlayerChoices.h"

namespace {

const TranslateVariableText::TextRows kHeadlines = {{
    {"REVEAL", "REVEAL", "SHUFFLE"},
    {"DÉVOILER", "DÉVOILER", "MÉLANGER"},
    {"ПОКАЗАТЬ", "ПОКАЗАТЬ", "ПЕРЕТАСОВАТЬ"},
    {"REVELAR", "REVELAR", "MEZCLAR"},
    {"MOSTRAR", "MOSTRAR", "MISTURAR"},
    {"ZEIGEN", "ZEIGEN", "MISCHEN"},
    {"RIVELARE", "RIVELARE", "MESCOLARE"},
}};

const TranslateVariableText::TextRows kLines = {{
    {"one square", "one word", "all squares"},
    {"une tuile", "un mot", "toutes les tuiles"},
    {"одну клетку", "одно слово", "все клетки"},
    {"un cuadrado", "una palabra", "todo cuadrado"},
    {"um quadrado", "uma palavra", "tudo quadrado"},
    {"ein Quadrat", "ein Wort", "alle Quadrate"},
    {"un quadrato", "una parola", "tutti i quadrati"},
}};

void set(eng::Label* label, const std::string& text) {
    // A label left unbound is skipped, so a panel without one of them still fills the rest.
    if (label) label->text = text;
}

}  // namespace

void HintsPanelTranslate::start() {
    using T = TranslateVariableText;
    // Both copies must come before the loop: until then each language's row is an empty vector,
    // and indexing it would be undefined.
    T::m_hbBigText = kHeadlines;
    T::m_hbSmallText = kLines;
    const int lang = LangList::translate;
    set(hinttext, TextCase::upper(T::m_help[lang]));
    // Index i is the same offer in both tables, so i = 2 pairs "SHUFFLE" with "all squares".
    for (size_t i = 0; i < 3; ++i) {
        set(bigtext[i], T::m_hbBigText[lang][i]);
        set(smalltext[i], T::m_hbSmallText[lang][i]);
    }
    const int level = PlayerChoices::indexT;
    set(count[0], std::to_string(T::smallHint[level]));
    set(count[1], std::to_string(T::bigHint[level]));
    set(freetext, T::m_free[lang]);
}

void HintsPanelTranslate::references(eng::References& r) { r(hinttext, bigtext, smalltext, count, freetext); }
