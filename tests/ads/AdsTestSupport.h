#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "ads/sdk/AdvertisingSdk.h"
#include "data/GameSettings.h"
#include "engine/files/Files.h"
#include "engine/log/Log.h"
#include "platform/headless/Headless.h"
#include "save/SaveValue.h"

// A temporary data folder holding a fresh save file, a headless runtime, a captured log,
// and the given SDK as the current one; all undone when the test ends.
class AdsTestWorld {
public:
    explicit AdsTestWorld(AdvertisingSdk* sdk, const std::string& tag)
        : dir_(std::filesystem::temp_directory_path() /
               ("quillmere-" + tag + "-" + std::to_string(::getpid()))),
          settings_(GameSettings::get()) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        previousData_ = eng::Files::persistentDataPath();
        eng::Files::setPersistentDataPath(dir_.string());
        SaveValue().ValueSave();  // a new player: 180 coins
        AdvertisingSdk::setCurrent(sdk);
        runner = std::make_unique<eng::HeadlessRunner>();
        player = std::make_unique<eng::Player>(*runner);
    }
    ~AdsTestWorld() {
        player.reset();
        runner.reset();
        AdvertisingSdk::setCurrent(nullptr);
        GameSettings::get() = settings_;
        eng::Files::setPersistentDataPath(previousData_);
        std::filesystem::remove_all(dir_);
    }

    eng::Runtime& runtime() { return runner->runtime(); }

    static int savedCoins() {
        SaveValue save;
        save.coins = -1;
        save.LoadSave();
        return save.coins;
    }

    eng::LogCapture log;
    std::unique_ptr<eng::HeadlessRunner> runner;
    std::unique_ptr<eng::Player> player;

private:
    std::filesystem::path dir_;
    std::string previousData_;
    GameSettings settings_;
};
