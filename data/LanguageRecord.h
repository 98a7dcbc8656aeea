#pragma once

// What the language screen needs of the save file. The save lies a layer above the game's
// data, so the language screen's wiring hands LangList one backed by its own SaveValue
// (screens/SavedLanguage.h).
class LanguageRecord {
public:
    virtual ~LanguageRecord() = default;
    // On the very first start (no file at the save path) writes a record of defaults with
    // the sound on; then loads the record and returns its languageCount.
    virtual int LoadLanguage() = 0;
    // Sets languageCount in the record loaded last, without reloading it, and writes it.
    virtual void SaveLanguage(int language) = 0;
};
