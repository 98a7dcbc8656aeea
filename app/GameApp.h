#pragma once
#include <string>

#include "app/AppOptions.h"

namespace eng {
class Runtime;
}

// One run of the game: the data folder and log, the settings the command line changes,
// the front end (a window, or headless), the screens, and the frame loop.
class GameApp {
public:
    GameApp(AppOptions options, std::string assetsFolder);
    // The process's exit status: 0, or 1 after a failure it has reported.
    int run();

    static constexpr float kHeadlessFrameTime = 1.0f / 60.0f;
    static constexpr float kMaxFrameTime = 0.1f;  // a stall is not a jump in game time

private:
    void prepare();
    int play(eng::Runtime& runtime);
    bool finish(eng::Runtime& runtime);
    int runWindowed();
    int runHeadlessApp();
#ifdef __EMSCRIPTEN__
    // The browser's game (app/GameAppWeb.cpp): sets up the front end and hands the frames
    // to the page, returning while the game goes on.
    int runInBrowser();
#endif

    AppOptions options_;
    std::string assets_;
    std::string font_;
};
