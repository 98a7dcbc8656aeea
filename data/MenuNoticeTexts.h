#pragma once
#include <array>
#include <string>

#include "data/GameCounts.h"

// Short lines the menus show the player, in the seven languages (LangList::translate order).
// They add to the catalogue without changing any of its texts.
struct MenuNoticeTexts {
    // A store or web link that nothing on this computer could open.
    static const std::array<std::string, GameCounts::kLanguages> linkNotOpened;

    // The save-file menu, where the platform lets a player keep and bring files (the browser).
    static const std::array<std::string, GameCounts::kLanguages> saveFileTitle;
    static const std::array<std::string, GameCounts::kLanguages> saveFileExplain;
    static const std::array<std::string, GameCounts::kLanguages> saveFileDownload;
    static const std::array<std::string, GameCounts::kLanguages> saveFileLoad;
    // The file was handed to the browser, which keeps it with the player's downloads.
    static const std::array<std::string, GameCounts::kLanguages> saveFileDownloaded;
    // A file brought in replaced the save; the game goes on from it.
    static const std::array<std::string, GameCounts::kLanguages> saveFileLoaded;
    // A file brought in was damaged or is no save of this game; nothing changed.
    static const std::array<std::string, GameCounts::kLanguages> saveFileRefused;
    // A sound file that the browser's storage would not take; nothing changed.
    static const std::array<std::string, GameCounts::kLanguages> saveFileNotWritten;

    // Pictures that the browser could not fetch (no connection): the level stays closed.
    static const std::array<std::string, GameCounts::kLanguages> contentNotFetched;
};
