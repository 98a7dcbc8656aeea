// The real game's set-up shared by the software-drawing benchmarks: the assets, a save with
// the first 20-word level reached, and a runtime drawing on an offscreen canvas.
#pragma once
#include <filesystem>
#include <string>

#include "data/LangList.h"
#include "data/ScreenIndex.h"
#include "engine/files/Files.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "engine/screen/Runtime.h"
#include "menus/LevelBulding.h"
#include "menus/PlayScene.h"
#include "platform/headless/Headless.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "save/SaveValue.h"
#include "screens/Screens.h"

namespace bench {

constexpr int kLevel = 2;  // the first 20-word level
inline const std::string kAssets = QUILLMERE_SOURCE_DIR "/assets";

// A save in which English is chosen and the level reached, none of its words solved.
inline void freshSave() {
    SaveValue s;
    s.languageCount = 0;
    s.progress_ended_levels[0] = kLevel;
    s.ValueSave();
}

// The real assets, a data folder in memory where there is one, English chosen and the level
// open, standard tiles (the most tiles in sight).
inline void world() {
    static bool ready = false;
    if (ready) return;
    ready = true;
    std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    // One folder for every run: the save is written afresh below.
    std::string dir = base + "/quillmere-bench-game";
    eng::Files::setPersistentDataPath(dir);
    eng::Resources::setRoot(kAssets);
    eng::Random::seed(12);
    freshSave();
    LangList::translate = 0;
    LevelBulding::indexT = kLevel;
    LevelBulding::translateTextLevel = "level 3";
    PlayScene::sizeTiles = 0;
}

// A runtime that draws every frame on its own canvas; a new canvas has decoded nothing yet.
struct Drawn {
    Drawn() : canvas(eng::sdl::OffscreenCanvas::fontIn(kAssets)),
              runtime(eng::Backends{&canvas.renderer(), &input, &canvas.metrics(), nullptr}) {
        registerScreens(runtime);
    }
    eng::sdl::OffscreenCanvas canvas;
    eng::ScriptedInput input;
    eng::Runtime runtime;
};

}  // namespace bench
