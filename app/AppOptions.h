#pragma once
#include <cstdint>
#include <optional>
#include <string>

// What the command line asks of a run.
struct AppOptions {
    std::optional<std::string> dataDir;
    std::optional<std::string> assetsDir;
    std::optional<uint64_t> seed;
    bool headless = false;
    int firstScreen = 0;
    long frames = 0;  // 0: until the game quits
    std::optional<std::string> screenshot;
    bool noAds = false;
    bool autoplay = false;
    bool dumpTree = false;
};
