#pragma once
#include <optional>
#include <string>
#include <string_view>

// The save file as a player carries it between devices: its bytes to download, and a file
// the player brings to continue from. A file brought in is read with the game's own reader
// first; only a record of this game replaces the save, and the save it replaces is kept.
class SaveFileExchange {
public:
    // What the player downloads: the save file's name and its bytes as they are, none when
    // there is no save file yet.
    static constexpr const char* kFileName = "quillmere.brenholt";
    static std::optional<std::string> currentBytes();

    enum class Outcome {
        Replaced,    // the file is the save now; the one before is at backupPath()
        Refused,     // damaged, or not a record of this game: nothing was touched
        NotWritten,  // a sound record, but the data folder took no write: nothing changed
    };
    struct Result {
        Outcome outcome = Outcome::Refused;
        std::string reason;  // why it was refused or not written, for the log
    };
    static Result replaceWith(std::string_view bytes);
    // Beside the save file: the save that the last file brought in replaced.
    static std::string backupPath();
};
