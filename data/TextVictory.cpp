/*
 * Fills the victory window when it starts. It copies the praise table into the shared rows, binds
 * the next button's caption and then draws one praise from the current language's row.
 */
#include "data/TextVictory.h"

#include "data/LangList.h"
#include "data/TranslateVariableText.h"
#include "engine/random/Random.h"

namespace {

const TranslateVariableText::TextRows kPraise = {{
    {"Excellent!", "Perfect!", "Well done!", "Good job!"},
    {"Excellent!", "Parfait!", "Félicitation!", "Bravo!"},
    {"Отлично!", "Замечательно!", "Успех!", "Браво!"},
    {"¡Excelente!", "¡Correcto!", "¡Perfecto!", "¡Muy bien!", "¡Qué bien!"},
    {"Excelente!", "Correto!", "Perfeito!", "Muito bem!", "Bravo!"},
    {"Ausgezeichnet!", "Richtig!", "Perfekt!", "Gut gemacht!", "Good job!"},
    {"Eccellente!", "Perfetto!", "Congratulazione!", "Brava!"},
}};

}  // namespace

void TextVictory::start() {
    TranslateVariableText::m_bravoText = kPraise;
    const int lang = LangList::translate;
    if (nexttext) nexttext->text = TranslateVariableText::m_nxt[lang];
    const auto& row = TranslateVariableText::m_bravoText[lang];
    // Rows hold four or five praises, so the bound comes from the row itself; a five-praise row
    // needs a pick in 0..4.
    const int pick = eng::Random::range(0, static_cast<int>(row.size()));
    if (victorytext) victorytext->text = row[pick];
}
