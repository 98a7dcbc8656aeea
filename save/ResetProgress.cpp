/*
 * Offers and carries out a restart of the current language. start fills the captions and reveals
 * the button when the loaded save has enough completed levels; Show opens the window;
 * ClearProgress empties the language's slot in the save and writes it back. invoke reaches the
 * last two by name and returns false for another name.
 */
#include "save/ResetProgress.h"

#include <string>

#include "data/LangList.h"
#include "data/TranslateVariableText.h"
#include "engine/components/Animator.h"
#include "save/SavesXMLLogic.h"

namespace {

void play(eng::View* view, const std::string& clip) {
    if (!view) return;
    if (auto* animator = view->getInChildren<eng::Animator>()) animator->play(clip);
}

void setText(eng::Label* label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

void ResetProgress::start() {
    const int t = LangList::translate;
    setText(textReset, TranslateVariableText::m_reset[t]);
    setText(uppanel, TranslateVariableText::m_reset[t]);
    setText(reglament, TranslateVariableText::m_eraseWarning[t]);
    setText(ok, TranslateVariableText::m_ok[t]);

    newsaves.LoadSave();
    if (newsaves.completedLevels(t) >= value && ResetButton) {
        ResetButton->setActive(true);
        play(ResetButton, "ResetButtonStart");
    }
}

void ResetProgress::Show() {
    if (!ResetWindow) return;
    ResetWindow->setActive(true);
    play(ResetWindow, "problempurchase_anim");
}

void ResetProgress::ClearProgress() {
    const int t = LangList::translate;
    // Loaded again because the whole record is written back, and the copy from start may be out of
    // date by now.
    newsaves.LoadSave();
    newsaves.progress_ended_levels[t] = 0;
    newsaves.indexTakeHintSmall[t].clear();
    newsaves.indexSolvedWords[t].clear();
    newsaves.indexTakeHint[t].clear();
    newsaves.iTHS[t].clear();
    newsaves.falseName[t].clear();
    SavesXMLLogic::SavesValues(newsaves);
    play(ResetButton, "ResetButtonStop");
}

bool ResetProgress::invoke(std::string_view operation) {
    if (operation == "Show")
        Show();
    else if (operation == "ClearProgress")
        ClearProgress();
    else
        return false;
    return true;
}
