#pragma once
#include <optional>
#include <string>
#include <vector>

namespace eng {

// The game's resources under one root folder (the assets). Paths are given without
// extensions, as the level content names them: a text resource "level_3/text/en" is the
// file <root>/level_3/text/en.txt.
class Resources {
public:
    static void setRoot(std::string root);
    static const std::string& root();

    // The text of "<path>.txt", or none when the file is missing or unreadable.
    static std::optional<std::string> loadText(const std::string& path);
    // Every picture (.png, .jpg) directly in the folder <root>/<path>, as file paths,
    // ordered by file name byte by byte. Empty when the folder is missing.
    static std::vector<std::string> loadAllPictures(const std::string& path);
    // Every text resource (.txt) directly in <root>/<path>, by file name byte by byte:
    // pairs of (file path, text).
    static std::vector<std::pair<std::string, std::string>> loadAllTexts(const std::string& path);
    // The full file path of a resource file given with its extension ("sounds/click.wav").
    static std::string file(const std::string& relative);
    static bool folderExists(const std::string& path);

    // Files that are listed without being there yet (their front end fetches them before
    // they are read): paths below the root, such as "levels/level_3/image/00-lion.png". A
    // folder that holds any of them is listed from these alone. Empty: every folder is read.
    static void setCatalogue(const std::vector<std::string>& files);
};

}  // namespace eng
