#pragma once
#include <memory>
#include <string>

#include "ads/sdk/AdvertisingSdk.h"
#include "data/GameSettings.h"
#include "engine/files/Files.h"
#include "engine/log/Log.h"
#include "platform/headless/Headless.h"
#include "save/SaveValue.h"
#include "tests/support/TestEnvironment.h"

// The test environment (its data folder holding a fresh save file, the captured log) with a
// headless runtime and the given SDK as the current one.
class AdsTestWorld {
public:
    explicit AdsTestWorld(AdvertisingSdk* sdk) {
        SaveValue().ValueSave();  // a new player: 180 coins
        AdvertisingSdk::setCurrent(sdk);
        runner = std::make_unique<eng::HeadlessRunner>();
        player = std::make_unique<eng::Player>(*runner);
    }
    ~AdsTestWorld() {
        player.reset();
        runner.reset();
    }

    eng::Runtime& runtime() { return runner->runtime(); }

    static int savedCoins() {
        SaveValue save;
        save.coins = -1;
        save.LoadSave();
        return save.coins;
    }

    TestEnvironment env;
    eng::LogCapture& log = env.log;
    std::unique_ptr<eng::HeadlessRunner> runner;
    std::unique_ptr<eng::Player> player;
};
