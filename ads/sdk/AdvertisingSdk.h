#pragma once
#include <functional>
#include <string>

// What became of a shown video, as the ad service reports it.
enum class ShowResult { Failed, Skipped, Finished };

// Where the banner sits; the game only ever uses the bottom centre.
enum class BannerPosition { BottomCenter };

// The advertising service, by named placements. Everything runs on the game's main thread,
// result callbacks included.
class AdvertisingSdk {
public:
    using ResultCallback = std::function<void(ShowResult)>;

    // An SDK that goes while it is the current one stops being it.
    virtual ~AdvertisingSdk();

    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool isReady(const std::string& placement) = 0;
    // Shows a video; nobody hears how it went.
    virtual void show(const std::string& placement) = 0;
    // Shows a video and reports its outcome to `callback` exactly once (Failed at once when the
    // placement cannot be shown).
    virtual void show(const std::string& placement, ResultCallback callback) = 0;
    virtual void setBannerPosition(BannerPosition position) = 0;
    virtual void showBanner(const std::string& placement) = 0;
    // Takes the banner off the screen but keeps it loaded, so a later showBanner shows it at once.
    virtual void hideBanner() = 0;

    // The SDK the game talks to: the one set by the app or a test, else the process-wide offline
    // SDK that serves the game's own house ads.
    static AdvertisingSdk& current();
    // Borrows `sdk` (null goes back to the offline SDK); the caller keeps it alive while set.
    static void setCurrent(AdvertisingSdk* sdk);
};
