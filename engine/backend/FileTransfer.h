#pragma once
#include <optional>
#include <string>

namespace eng {

// Moving a file between the game and the player's own files, where the platform lets a
// player pick and keep files (the browser). A desktop front end installs none: the player
// there has the data folder itself, and the game offers nothing.
class FileTransfer {
public:
    virtual ~FileTransfer() = default;
    // Hands `bytes` to the player as a file named `fileName` to keep. False when the
    // platform could not offer it.
    virtual bool offer(const std::string& fileName, const std::string& bytes) = 0;
    // Asks the player to pick a file. Its bytes arrive later, through takePicked(); a
    // player who cancels sends nothing.
    virtual void pick() = 0;
    // The file picked since the last call, if any; the caller polls it once per frame.
    virtual std::optional<std::string> takePicked() = 0;

    // The front end's, or null when it has none. The front end keeps it alive.
    static FileTransfer* installed();
    static void install(FileTransfer* transfer);
};

}  // namespace eng
