#pragma once
#include <string>
#include <string_view>
#include <vector>

// Where a level's content lives among the resources, and the board's readers of it.
// The game's assets keep the levels in their folder "levels" (assets/levels); a resource
// root without that folder holds the level folders directly (a test's folder, or the
// folder the word-list tool is pointed at):
//
//   [levels/]level_N/image   one picture per word, listed by file name in byte order (word order)
//   [levels/]level_N/text    the master word files and the seven word lists (en fr ru sp pt ge it)
class LevelAssets {
public:
    // The resource folder that holds level_0 ... level_49 when the resources have it.
    static const std::string& folder();
    static void setFolder(std::string folder);

    static std::string levelFolder(int level);  // "[levels/]level_N", N in plain decimal
    static std::string textFolder(int level);   // levelFolder + "/text"
    static std::string imageFolder(int level);  // levelFolder + "/image"
    // textFolder + "/" + fileName[language]; empty for a language index out of range.
    static std::string wordListPath(int level, int language);

    // The words of a word-list text: trimmed as a whole, split at every ","; the pieces
    // stay exactly as written (no per-piece trimming, no change of case), empty ones too.
    // A text that is empty once trimmed holds no words.
    static std::vector<std::string> splitWordList(std::string_view text);

    // The longest word a board takes, in code points: a word is a row of tiles, and each
    // frame walks every tile, so a word of thousands would make every frame crawl.
    static constexpr size_t kMaxWordCodePoints = 48;

    // The word list of `level` in `language`. A missing or empty list logs an error naming
    // the path and gives no words, so the board shows an empty grid instead of failing.
    // A word longer than kMaxWordCodePoints is logged and skipped.
    static std::vector<std::string> readWordList(int level, int language);

    // Every picture of the level, by file name in byte order. A missing or empty folder
    // logs an error naming the path.
    static std::vector<std::string> pictures(int level);
};
