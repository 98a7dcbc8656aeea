/*
 * Captions the button from the translation table at start, and on "OpenUrl" builds the store
 * address from the configured developer id and opens it.
 */
#include "ui/MoreGames.h"

#include "data/GameSettings.h"
#include "data/LangList.h"
#include "data/TranslateVariableText.h"
#include "engine/links/Links.h"
#include "ui/StoreLink.h"

void MoreGames::start() {
    if (moregame) moregame->text = TranslateVariableText::moreGametext[LangList::translate];
}

void MoreGames::OpenUrl() { eng::Links::openUrl(StoreLink::developerPage(GameSettings::get().developerId)); }

bool MoreGames::invoke(std::string_view operation) {
    // False tells the caller that the name was not handled here.
    if (operation != "OpenUrl") return false;
    OpenUrl();
    return true;
}
