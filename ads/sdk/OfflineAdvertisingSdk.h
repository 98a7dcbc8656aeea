#pragma once
#include <optional>
#include <string>
#include <vector>

#include "ads/sdk/AdPresenter.h"
#include "ads/sdk/AdvertisingSdk.h"
#include "engine/backend/Geometry.h"

class OfflineAdClock;

// The SDK the desktop game ships: it serves the game's own house advertisements, with no
// network. After initialize() each placement loads for its delay from GameSettings (game
// time), then is ready; a shown video loads again once it is closed. Videos are full-screen
// overlays in the runtime's overlay layer: an interstitial counts down and then offers its
// close control; a rewarded one offers to close from the start (after a warning that the
// reward is lost: Skipped) and reports Finished when its countdown ends. Game sound is paused
// while a video is up. With GameSettings::adsEnabled off, or without a presenter to draw
// them, nothing is ever ready.
class OfflineAdvertisingSdk : public AdvertisingSdk {
public:
    static constexpr float kBannerHeight = 140;  // design units, the full width at the bottom

    OfflineAdvertisingSdk();
    ~OfflineAdvertisingSdk() override;
    OfflineAdvertisingSdk(const OfflineAdvertisingSdk&) = delete;
    OfflineAdvertisingSdk& operator=(const OfflineAdvertisingSdk&) = delete;

    // The process-wide instance that AdvertisingSdk::current() falls back to.
    static OfflineAdvertisingSdk& shared();

    void initialize(const std::string& gameId, bool testMode) override;
    bool isReady(const std::string& placement) override;
    void show(const std::string& placement) override;
    void show(const std::string& placement, ResultCallback callback) override;
    void setBannerPosition(BannerPosition position) override;
    void showBanner(const std::string& placement) override;
    void hideBanner() override;

    // Borrowed; the presenter outlives the SDK's use of it.
    void setPresenter(AdPresenter* presenter) { presenter_ = presenter; }
    AdPresenter* presenter() const { return presenter_; }

    // Game time passes: placements load, the shown video counts down, the banner rotates.
    // The clock in the overlay layer calls it every frame.
    void tick(float dt);
    // Game seconds until tick() next changes something: a placement loaded, the banner
    // rotated; 0 while a video counts down (it plays), +infinity when nothing is timed.
    double secondsUntilDue() const;

    bool testMode() const { return testMode_; }
    bool bannerVisible() const { return bannerVisible_; }
    bool videoShowing() const { return video_.has_value(); }
    std::optional<VideoAdState> videoState() const;

    // The overlay's controls.
    void tapClose();
    void keepWatching();
    void confirmClose();
    // The back key while a video is up: the close control, or back to the video from the
    // warning that the reward is lost.
    void backKey();

    // Engine side: the clock's view went with its runtime.
    void clockGone(OfflineAdClock* clock);

private:
    enum class Kind { Interstitial, Rewarded, Banner };
    struct Placement {
        std::string name;
        Kind kind;
        float loadLeft = 0;  // seconds until loaded
        bool loaded = false;
    };
    struct Video {
        std::string placement;
        bool rewarded = false;
        size_t ad = 0;
        float length = 0;
        float left = 0;
        bool confirming = false;
        ResultCallback callback;
    };

    Placement* find(const std::string& name);
    float delayFor(Kind kind) const;
    bool servable() const;
    void startVideo(Placement& placement, ResultCallback callback);
    void endVideo(ShowResult result);
    VideoAdState stateOf(const Video& v) const;
    void refreshVideoView();
    // The SDK's views in the current runtime's overlay layer, made when first needed.
    eng::View* host();
    void buildBannerView();
    eng::Rect bannerRect() const;

    std::vector<Placement> placements_;
    bool initialized_ = false;
    bool testMode_ = false;
    BannerPosition bannerPosition_ = BannerPosition::BottomCenter;
    bool bannerVisible_ = false;
    size_t bannerAd_ = 0;
    float bannerShownFor_ = 0;
    int bannerLanguage_ = 0;  // a banner shown again after a change of language is redrawn
    size_t nextVideoAd_ = 1;  // the first video differs from the first banner
    std::optional<Video> video_;
    AdPresenter* presenter_ = nullptr;
    // The views below live while clock_ does (they share the runtime's overlay layer).
    OfflineAdClock* clock_ = nullptr;
    eng::View* bannerView_ = nullptr;
    eng::View* videoView_ = nullptr;
};
