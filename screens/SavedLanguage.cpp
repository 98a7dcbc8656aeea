#include "screens/SavedLanguage.h"

#include "engine/files/Files.h"
#include "save/SavesXMLLogic.h"

int SavedLanguage::LoadLanguage() {
    if (!eng::Files::exists(SavesXMLLogic::savePath())) {
        newsaves.sound = true;
        SavesXMLLogic::SavesValues(newsaves);
    }
    newsaves.LoadSave();
    return newsaves.languageCount;
}

void SavedLanguage::SaveLanguage(int language) {
    // The record loaded when the screen started: nothing else writes while the window is up.
    newsaves.languageCount = language;
    SavesXMLLogic::SavesValues(newsaves);
}
