/*
 * Fills the rules window's labels in the current language, once, when the behaviour starts.
 */
#include "ui/ReglamentWindow.h"

#include "data/LangList.h"
#include "data/TranslateVariableText.h"

void ReglamentWindow::start() {
    using T = TranslateVariableText;
    const int lang = LangList::translate;
    if (uppanel) uppanel->text = T::m_rules[lang];
    if (reglament) reglament->text = T::m_helpText[lang];
    if (ok) ok->text = T::m_ok[lang];
}
