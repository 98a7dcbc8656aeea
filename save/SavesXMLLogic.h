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
    // Writes a snapshot of `saveVal`, replacing the file atomically: a failed write logs
    // "Филе сохранений не найден" and leaves the previous file as it was. A file there that
    // holds no readable record is first kept beside it (".damaged-<UTC time>"); when that
    // is impossible nothing is written, so a damaged save is never silently replaced.
    static void SavesValues(const SaveValue& saveVal);
    // The record in the file; none when the file is missing (logged), damaged (logged
    // "save file is damaged: <reason>") or its root is not a SavesValuesData (not logged).
    static std::optional<SavesValuesData> LoadSave();
    // The same into `into`, reusing the storage of its lists; false (logged as LoadSave
    // logs) when there is no record, leaving `into` half read.
    static bool LoadInto(SavesValuesData& into);

    // Keeps a file at `path` that holds no readable record beside it, as
    // <path>.damaged-<UTC time>. True when there is nothing to keep or it was kept.
    static bool keepDamagedFile(const std::string& path);
};
