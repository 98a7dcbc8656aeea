#pragma once
#include "data/LanguageRecord.h"
#include "save/SaveValue.h"

// The language screen's save record: LangList's `newsaves`, behind the interface the data
// layer can see.
class SavedLanguage : public LanguageRecord {
public:
    int LoadLanguage() override;
    void SaveLanguage(int language) override;

private:
    SaveValue newsaves;
};
