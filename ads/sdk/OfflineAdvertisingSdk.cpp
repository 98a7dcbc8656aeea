/*
 * Simulates an ad service with timers: initialize() sets each placement's loading time, tick()
 * runs the times down, and isReady() opens the way to show() or showBanner(). At most one video
 * exists at a time; its state lives in video_, its picture in videoView_, and endVideo() clears
 * both before reporting the result. All views hang under one host view that also carries the
 * clock, so the clock's destruction means that the view pointers must be dropped. Without a
 * running clock, or direct calls of tick(), nothing loads or counts down.
 */
#include "ads/sdk/OfflineAdvertisingSdk.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <memory>

#include "ads/sdk/HouseAds.h"
#include "ads/sdk/OfflineAdClock.h"
#include "data/GameSettings.h"
#include "data/LangList.h"
#include "engine/components/BackKeyCatcher.h"
#include "engine/log/Log.h"
#include "engine/process/ProcessValues.h"
#include "engine/screen/Runtime.h"

namespace {

// The banner shows each house ad in turn for this long.
constexpr float kBannerRotateSeconds = 30;

// Takes exactly seven digits, so "1234567" passes while "123456" and "12345a7" fail. The character
// goes through unsigned char because isdigit is undefined for negative values other than EOF.
bool isGameId(const std::string& id) {
    return id.size() == 7 &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isdigit(c); });
}

void pauseGameSound(bool paused) {
    if (!eng::Runtime::exists()) return;
    if (auto* sound = eng::Runtime::current().backends().sound) sound->setPaused(paused);
}

}  // namespace

OfflineAdvertisingSdk::OfflineAdvertisingSdk()
    : placements_{{"video", Kind::Interstitial}, {"rewardedVideo", Kind::Rewarded},
                  {"BANNER_AD", Kind::Banner}} {}

OfflineAdvertisingSdk::~OfflineAdvertisingSdk() {
    if (clock_) {
        // Cleared before the view is destroyed, since the clock's destructor runs later and would
        // otherwise call clockGone() on an SDK that no longer exists.
        clock_->sdk = nullptr;
        clock_->view().destroyLater();
    }
}

namespace {
// Made on first use, and again after a reset: a new process has none.
std::unique_ptr<OfflineAdvertisingSdk>& sharedSdk() {
    // A static inside the function is constructed on the first call, so it is ready even when
    // another file's static initialiser asks for it.
    static std::unique_ptr<OfflineAdvertisingSdk> sdk;
    return sdk;
}

[[maybe_unused]] const bool kRegistered = eng::ProcessValues::add("OfflineAdvertisingSdk", [] { sharedSdk().reset(); });
}  // namespace

OfflineAdvertisingSdk& OfflineAdvertisingSdk::shared() {
    auto& sdk = sharedSdk();
    if (!sdk) sdk = std::make_unique<OfflineAdvertisingSdk>();
    return *sdk;
}

OfflineAdvertisingSdk::Placement* OfflineAdvertisingSdk::find(const std::string& name) {
    for (auto& p : placements_)
        if (p.name == name) return &p;
    return nullptr;
}

float OfflineAdvertisingSdk::delayFor(Kind kind) const {
    const auto& settings = GameSettings::get();
    switch (kind) {
        case Kind::Interstitial: return settings.videoReadyDelay;
        case Kind::Rewarded: return settings.rewardedReadyDelay;
        case Kind::Banner: return settings.bannerReadyDelay;
    }
    return 0;
}

bool OfflineAdvertisingSdk::servable() const {
    return initialized_ && presenter_ && GameSettings::get().adsEnabled;
}

void OfflineAdvertisingSdk::initialize(const std::string& gameId, bool testMode) {
    testMode_ = testMode;
    // A rejected identifier leaves initialized_ false, so a later call with a valid one can still
    // start the loading.
    if (!initialized_) {
        if (!isGameId(gameId)) {
            eng::Log::error("Advertising: the game identifier \"" + gameId +
                            "\" is not 7 decimal digits; no ads will be served.");
            return;
        }
        // Loading starts now; a later initialisation (every board start) keeps what is loaded.
        for (auto& p : placements_) {
            p.loadLeft = delayFor(p.kind);
            p.loaded = false;
        }
        initialized_ = true;
        eng::Log::debug("Advertising: house ads for game " + gameId +
                        (testMode ? " (test mode)" : ""));
    }
    // Also reached by repeated calls, which puts a new clock in place when the previous one went
    // with its runtime.
    host();  // the clock must run for the placements to load
}

bool OfflineAdvertisingSdk::isReady(const std::string& placement) {
    auto* p = find(placement);
    if (!p || !p->loaded || !servable()) return false;
    // A video on screen blocks further videos but not the banner, which lies beneath it.
    return p->kind == Kind::Banner || !video_;
}

void OfflineAdvertisingSdk::show(const std::string& placement) { show(placement, nullptr); }

void OfflineAdvertisingSdk::show(const std::string& placement, ResultCallback callback) {
    auto* p = find(placement);
    // host() comes last in the test because it may create the overlay view; a refused request
    // leaves none behind.
    if (!p || p->kind == Kind::Banner || !isReady(placement) || !host()) {
        eng::Log::debug("Advertising: \"" + placement + "\" is not ready to be shown.");
        if (callback) callback(ShowResult::Failed);
        return;
    }
    startVideo(*p, std::move(callback));
}

void OfflineAdvertisingSdk::startVideo(Placement& placement, ResultCallback callback) {
    const auto& settings = GameSettings::get();
    Video v;
    v.placement = placement.name;
    v.rewarded = placement.kind == Kind::Rewarded;
    // offeredFrom() may skip ahead, so the counter continues from the ad really chosen: at 4 with
    // big tiles on, ad index 5 is used and the counter becomes 6.
    v.ad = HouseAds::offeredFrom(nextVideoAd_);
    nextVideoAd_ = v.ad + 1;
    // A negative setting counts as 0; a rewarded video of that length finishes on the first tick
    // with a positive dt.
    v.length = std::max(0.0f, v.rewarded ? settings.rewardedAdSeconds : settings.videoAdSeconds);
    v.left = v.length;
    v.callback = std::move(callback);
    placement.loaded = false;  // the next one loads once this one is closed
    // Must be set before the overlay is built, as buildVideo() is given the state read from it.
    video_ = std::move(v);

    videoView_ = &host()->addChild("AdVideo", {0, 0, eng::kDesignWidth, eng::kDesignHeight});
    VideoAdControls controls{[this] { tapClose(); }, [this] { keepWatching(); },
                             [this] { confirmClose(); }};
    presenter_->buildVideo(*videoView_, stateOf(*video_), controls);
    // The back key is the video's close control: the screen underneath never sees it.
    videoView_->add<eng::BackKeyCatcher>([this] { backKey(); });
    pauseGameSound(true);
}

// Derives what the overlay shows. An interstitial's time keeps falling after its end, so -0.3 is
// shown as 0 seconds and makes it closable, whereas a rewarded video is closable throughout.
VideoAdState OfflineAdvertisingSdk::stateOf(const Video& v) const {
    VideoAdState s;
    s.ad = &HouseAds::at(v.ad);
    s.rewarded = v.rewarded;
    s.length = v.length;
    s.secondsLeft = std::max(0.0f, v.left);
    s.closable = v.rewarded || v.left <= 0;
    s.confirming = v.confirming;
    return s;
}

std::optional<VideoAdState> OfflineAdvertisingSdk::videoState() const {
    if (!video_) return std::nullopt;
    return stateOf(*video_);
}

void OfflineAdvertisingSdk::refreshVideoView() {
    if (video_ && videoView_ && presenter_) presenter_->refreshVideo(*videoView_, stateOf(*video_));
}

// The one way a video ends with a result. The video is moved out and video_ emptied first, so a
// second call does nothing and the callback, run last, finds the SDK free to show another ready
// video.
void OfflineAdvertisingSdk::endVideo(ShowResult result) {
    if (!video_) return;
    Video v = std::move(*video_);
    video_.reset();
    if (auto* p = find(v.placement)) {
        p->loaded = false;
        // Reloading starts from the full delay at the moment of closing, not from when the video
        // was shown.
        p->loadLeft = delayFor(p->kind);
    }
    // Later: the close control that got us here is still running its handler.
    if (videoView_) videoView_->destroyLater();
    videoView_ = nullptr;
    pauseGameSound(false);
    if (v.callback) v.callback(result);
}

// A rewarded video only raises its question here, and confirmClose() does the closing. An
// interstitial ignores the tap until its countdown is over and then counts as Finished.
void OfflineAdvertisingSdk::tapClose() {
    if (!video_) return;
    if (video_->rewarded) {
        video_->confirming = true;  // the countdown waits for the answer
        refreshVideoView();
    } else if (video_->left <= 0) {
        endVideo(ShowResult::Finished);
    }
}

void OfflineAdvertisingSdk::backKey() {
    // From the warning, back returns to the video, as back leaves any question unanswered.
    if (video_ && video_->confirming)
        keepWatching();
    else
        tapClose();
}

void OfflineAdvertisingSdk::keepWatching() {
    if (!video_ || !video_->confirming) return;
    video_->confirming = false;
    refreshVideoView();
}

void OfflineAdvertisingSdk::confirmClose() {
    if (video_ && video_->rewarded && video_->confirming) endVideo(ShowResult::Skipped);
}

// Advances loading, the video and the banner in that order. Loading goes on while a video asks its
// question, but that video's own countdown stands still.
void OfflineAdvertisingSdk::tick(float dt) {
    if (!initialized_ || dt <= 0) return;
    for (auto& p : placements_) {
        // The placement on screen is left out, or it would load again behind its own video.
        if (p.loaded || (video_ && video_->placement == p.name)) continue;
        p.loadLeft -= dt;
        if (p.loadLeft <= 0) p.loaded = true;
    }
    if (video_ && !video_->confirming) {
        video_->left -= dt;
        if (video_->rewarded && video_->left <= 0) {
            // The result callback runs inside this call, so video_ may already hold a different
            // video afterwards.
            endVideo(ShowResult::Finished);
        } else {
            refreshVideoView();
        }
    }
    if (bannerVisible_) {
        bannerShownFor_ += dt;
        if (bannerShownFor_ >= kBannerRotateSeconds) {
            ++bannerAd_;
            buildBannerView();
        }
    }
}

// Takes the smallest of the pending times: placements with 3 s and 8 s left give 3, and a visible
// banner that has been up for 12 s gives 18. An interstitial past its end, or a video waiting for
// an answer, adds nothing, since only a tap or the back key moves it on.
double OfflineAdvertisingSdk::secondsUntilDue() const {
    double due = std::numeric_limits<double>::infinity();
    if (!initialized_) return due;
    for (const auto& p : placements_)
        if (!p.loaded && !(video_ && video_->placement == p.name)) due = std::min(due, double{p.loadLeft});
    if (video_ && !video_->confirming && video_->left > 0) return 0;
    if (bannerVisible_) due = std::min(due, double{kBannerRotateSeconds - bannerShownFor_});
    return std::max(0.0, due);
}

void OfflineAdvertisingSdk::setBannerPosition(BannerPosition position) {
    bannerPosition_ = position;
    if (bannerView_) bannerView_->rect = bannerRect();
}

eng::Rect OfflineAdvertisingSdk::bannerRect() const {
    switch (bannerPosition_) {
        case BannerPosition::BottomCenter: break;
    }
    return {0, eng::kDesignHeight - kBannerHeight, eng::kDesignWidth, kBannerHeight};
}

void OfflineAdvertisingSdk::showBanner(const std::string& placement) {
    auto* p = find(placement);
    if (!p || p->kind != Kind::Banner || !isReady(placement) || !host()) {
        eng::Log::debug("Advertising: banner \"" + placement + "\" is not ready to be shown.");
        return;
    }
    bannerVisible_ = true;
    // The existing view is reused with its rotation time: hidden after 12 s, the banner has 18 s
    // left when it returns. Its texts were drawn in one language, so a change of language needs a
    // new view.
    if (bannerView_ && bannerLanguage_ == LangList::translate) {
        bannerView_->setActive(true);  // kept loaded while hidden
    } else {
        buildBannerView();
    }
}

void OfflineAdvertisingSdk::hideBanner() {
    bannerVisible_ = false;
    if (bannerView_) bannerView_->setActive(false);
}

// Replaces the banner view with a fresh one and restarts the rotation time.
void OfflineAdvertisingSdk::buildBannerView() {
    eng::View* h = host();
    if (!h || !presenter_) return;
    if (bannerView_) bannerView_->destroyLater();
    // Below any video overlay.
    bannerView_ = &h->addChild("AdBanner", bannerRect());
    bannerView_->setSiblingIndex(0);
    bannerShownFor_ = 0;
    bannerLanguage_ = LangList::translate;
    // Stored back so that the next rotation continues after the ad really shown; with big tiles
    // on, 0 becomes 1 and the following step is 2.
    bannerAd_ = HouseAds::offeredFrom(bannerAd_);
    presenter_->buildBanner(*bannerView_, HouseAds::at(bannerAd_));
}

// clock_ doubles as the sign that the host view exists. Null comes back when there is no runtime,
// so callers must check the result before adding views.
eng::View* OfflineAdvertisingSdk::host() {
    if (clock_) return &clock_->view();
    if (!eng::Runtime::exists()) return nullptr;
    auto& view = eng::Runtime::current().overlayRoot().addChild(
        "HouseAds", {0, 0, eng::kDesignWidth, eng::kDesignHeight});
    clock_ = &view.add<OfflineAdClock>(this);
    return &view;
}

void OfflineAdvertisingSdk::clockGone(OfflineAdClock* clock) {
    // A clock other than the current one must not wipe the pointers to views that are still alive.
    if (clock != clock_) return;
    // The runtime is going with every view of ours; a video still up reports nothing.
    clock_ = nullptr;
    // Only forgotten, not destroyed, because the views go together with the host. Loaded
    // placements and the ad counters stay, but the banner has to be asked for again.
    bannerView_ = videoView_ = nullptr;
    bannerVisible_ = false;
    video_.reset();
}
