#pragma once
#include <optional>
#include <string>

#include "save/SavesValuesData.h"

class SaveValue;

// Reads and writes the save file (no instances, no state).
class SavesXMLLogic {
public:
    // The persistent data folder + "/quillmere.brenholt".
    static std::string savePath();
    // Writes a snapshot of `saveVal`, replacing the file; logs "Филе сохранений не найден"
    // on failure and returns normally.
    static void SavesValues(const SaveValue& saveVal);
    // The record in the file; none when the file is missing (logged), damaged (logged) or
    // its root is not a SavesValuesData.
    static std::optional<SavesValuesData> LoadSave();
};
