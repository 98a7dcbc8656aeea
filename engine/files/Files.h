#pragma once
#include <functional>
#include <optional>
#include <string>

namespace eng {

// The persistent data folder and the few file operations the game needs. The folder is
// $XDG_DATA_HOME/quillmere (default ~/.local/share/quillmere) unless the app or a test sets
// another one; it is created on first use.
class Files {
public:
    static const std::string& persistentDataPath();
    static void setPersistentDataPath(std::string path);
    // $XDG_DATA_HOME/quillmere, else $HOME/.local/share/quillmere, each only when absolute
    // (the XDG rules); else the account's home folder. `note` is set when the environment
    // was not used, saying why and where the files go, for the player to be told.
    static std::string defaultDataPath(std::string* note = nullptr);

    static bool exists(const std::string& path);
    static std::optional<std::string> readAll(const std::string& path);
    // Writes the whole text to a temporary file beside `path`, flushes it to disk and
    // renames it over `path`, so a reader sees either the old or the new file, never a mix.
    // Returns false (and leaves the old file) on any failure; `error` gets the reason.
    static bool writeAtomically(const std::string& path, const std::string& bytes,
                                std::string* error = nullptr);
    // Heard after every successful writeAtomically, with the path written: a front end whose
    // storage is not a disk (the browser's) makes the new file durable there. Null for none.
    static void setWriteListener(std::function<void(const std::string& path)> listener);
    // Creates an empty file, replacing nothing that exists. Returns false on failure.
    static bool createEmpty(const std::string& path);
    static bool append(const std::string& path, const std::string& text);
    static bool ensureFolder(const std::string& path);
};

}  // namespace eng
