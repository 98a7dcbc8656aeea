#pragma once
#include <string>

// The game's settings, all in one place, with their defaults. The app may override them
// (from the command line) before the first screen starts; nothing else writes them.
struct GameSettings {
    // Advertising: the ad service's game identifier (7 decimal digits).
    std::string android_id = "4817305";
    // The offline advertising SDK: seconds until each placement is ready, and whether ads
    // are served at all (--no-ads turns them off).
    float bannerReadyDelay = 2.0f;
    float videoReadyDelay = 5.0f;
    float rewardedReadyDelay = 8.0f;
    bool adsEnabled = true;
    // How long the offline SDK's videos run: an interstitial may be closed after
    // videoAdSeconds, a rewarded video pays out after rewardedAdSeconds.
    float videoAdSeconds = 5.0f;
    float rewardedAdSeconds = 10.0f;

    // Store links: the store's base address, the game's application identifier and the
    // maker's developer identifier.
    std::string storeBase = "https://play.google.com";
    std::string openurl = "com.brenholt.quillmere";
    std::string developerId = "Brenholt Games";

    static GameSettings& get();
};
