/*
 * Captions the overlay once at start and activates it when "ShowPleaseWait" is invoked.
 */
#include "ui/PleaseWaitAnim.h"

#include "data/LangList.h"
#include "data/TranslateVariableText.h"
#include "save/SavesXMLLogic.h"

namespace {

bool validLanguage(int lang) { return lang >= 0 && lang < TranslateVariableText::kLanguages; }

}  // namespace

int PleaseWaitAnim::language() {
    // The file is read anew on each call; `data` is tested before it is dereferenced, and an index
    // outside the table is passed over.
    if (auto data = SavesXMLLogic::LoadSave(); data && validLanguage(data->languageCount))
        return data->languageCount;
    // With -1 saved and 2 current the result is 2; if both are out of range it is 0, so the text
    // lookup stays inside the table.
    return validLanguage(LangList::translate) ? LangList::translate : 0;
}

void PleaseWaitAnim::start() {
    if (pleasewaittext) pleasewaittext->text = TranslateVariableText::pleasewait[language()];
}

void PleaseWaitAnim::ShowPleaseWait() {
    if (objectwait) objectwait->setActive(true);
}

bool PleaseWaitAnim::invoke(std::string_view operation) {
    if (operation != "ShowPleaseWait") return false;
    ShowPleaseWait();
    return true;
}
