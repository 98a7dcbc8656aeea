/*
 * Fills in the window's texts and starts its animation, then on "OpenUrl" records the rating in
 * the save and opens the store page.
 */
#include "ui/RateWindow.h"

#include "data/LangList.h"
#include "data/TextCase.h"
#include "data/TranslateVariableText.h"
#include "engine/components/Animator.h"
#include "engine/links/Links.h"
#include "ui/StoreLink.h"

void RateWindow::start() {
    using T = TranslateVariableText;
    const int lang = LangList::translate;
    if (uppanel) uppanel->text = T::m_rate[lang];
    if (reglament) reglament->text = T::m_rateInvitationStart2[lang];
    if (rate) rate->text = TextCase::upper(T::m_rate2[lang]);
    if (glose) glose->text = TextCase::upper(T::m_close2[lang]);
    // The animator is looked up on `iwindow` itself; without one the texts are still set and no
    // clip plays.
    if (iwindow)
        if (auto* animator = iwindow->get<eng::Animator>()) animator->play("ratewindow_anim");
}

void RateWindow::OpenUrl() {
    // Load before setting the flag: a load placed after the assignment could replace the new value
    // with the stored one.
    newsaves.LoadSave();
    newsaves.rate = true;
    newsaves.ValueSave();
    eng::Links::openUrl(StoreLink::appPage(openurl));
}

bool RateWindow::invoke(std::string_view operation) {
    if (operation != "OpenUrl") return false;
    OpenUrl();
    return true;
}

void RateWindow::references(eng::References& r) { r(uppanel, reglament, rate, glose, iwindow); }
