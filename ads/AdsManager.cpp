#include "ads/AdsManager.h"

#include "data/GameSettings.h"
#include "engine/components/Label.h"
#include "engine/log/Log.h"
#include "engine/process/ProcessValues.h"
#include "engine/view/View.h"
#include "save/SaveValue.h"
#include "save/SavesXMLLogic.h"

AdsManager* AdsManager::instance = nullptr;
bool AdsManager::bannerShown_ = false;

const bool AdsManager::kRegistered = eng::ProcessValues::add("AdsManager", [] {
    instance = nullptr;
    bannerShown_ = false;
});

namespace {

constexpr int kRewardCoins = 10;

void logResult(ShowResult result) {
    switch (result) {
        case ShowResult::Failed: eng::Log::error("The ad failed to be shown."); break;
        case ShowResult::Skipped:
            eng::Log::debug("The ad was skipped before reaching the end.");
            break;
        case ShowResult::Finished: eng::Log::debug("The ad was successfully shown."); break;
    }
}

// Adds the reward to the coins in the save file and returns the balance read back. A save
// file that yields no record is left as it is: writing a fresh record over it would lose
// the player's progress for 10 coins.
std::optional<std::string> creditReward() {
    if (!SavesXMLLogic::LoadSave()) {
        eng::Log::error("The reward of 10 coins was not saved: the save file could not be read.");
        return std::nullopt;
    }
    SaveValue saveVal;
    saveVal.LoadSave();
    saveVal.ChangeCoins(kRewardCoins);
    SavesXMLLogic::SavesValues(saveVal);
    return saveVal.LoadSaveCoins();
}

}  // namespace

AdsManager::AdsManager() : android_id(GameSettings::get().android_id) { registerRoutines(); }

AdsManager::AdsManager(const AdsManager& o)
    : Cloneable(o),
      creatorTiles(o.creatorTiles),
      findCreatorTiles(o.findCreatorTiles),
      coinsLabel(o.coinsLabel),
      onRewardCredited(o.onRewardCredited),
      android_id(o.android_id),
      video_ad(o.video_ad),
      rewarded_video_ad(o.rewarded_video_ad),
      banner_ad(o.banner_ad),
      VIDEOButtons(o.VIDEOButtons) {
    registerRoutines();
}

AdsManager::~AdsManager() {
    if (instance != this) return;
    instance = nullptr;
    // The banner belongs to the board: it goes with the board's screen, before the next
    // screen draws, whichever way the board was left.
    if (bannerShown_) HideBanner();
}

void AdsManager::registerRoutines() {
    self_ = std::make_shared<AdsManager*>(this);
    registerRoutine("TimeVideoAD", [this] { return TimeVideoAD(); });
}

void AdsManager::references(eng::References& r) { r(VIDEOButtons, creatorTiles); }

void AdsManager::awake() {
    if (instance && instance != this && !instance->destroyed()) {
        destroySelf();  // its view and the board controller on it stay
        return;
    }
    instance = this;
}

void AdsManager::start() {
    if (instance != this) return;  // removed by the singleton rule
    AdvertisingSdk::current().initialize(android_id, true);
    startRoutine(StartAds());
    creatorTiles = findCreatorTiles ? findCreatorTiles(view()) : nullptr;
}

void AdsManager::ShowBanner() { startRoutine(BannerCor()); }

void AdsManager::HideBanner() {
    // A banner loop still waiting for its banner would put it back up.
    if (instance) ++instance->bannerRequest_;
    bannerShown_ = false;
    AdvertisingSdk::current().hideBanner();
}

void AdsManager::ShowVideoAd() {
    auto& sdk = AdvertisingSdk::current();
    if (sdk.isReady(video_ad)) sdk.show(video_ad);
}

void AdsManager::ShowRewartAd() {
    auto& sdk = AdvertisingSdk::current();
    if (!sdk.isReady(rewarded_video_ad)) return;
    std::weak_ptr<AdsManager*> self = self_;
    sdk.show(rewarded_video_ad, [self](ShowResult result) {
        if (auto live = self.lock()) {
            (*live)->HandleShowResult(result);
            return;
        }
        // The board went while the video ran: a video watched to its end still pays.
        logResult(result);
        if (result == ShowResult::Finished) creditReward();
    });
}

void AdsManager::HandleShowResult(ShowResult result) {
    logResult(result);
    if (result != ShowResult::Finished) return;
    GetCoins();
    setRewardButtonShown(false);
    startRoutine("TimeVideoAD");
}

void AdsManager::GetCoins() {
    auto balance = creditReward();
    if (!balance) return;
    eng::Label* label = creatorTiles && coinsLabel ? coinsLabel(*creatorTiles) : nullptr;
    if (label) label->text = *balance;
    if (onRewardCredited) onRewardCredited(kRewardCoins);
}

void AdsManager::setRewardButtonShown(bool shown) {
    if (!VIDEOButtons.empty() && VIDEOButtons[0]) VIDEOButtons[0]->setActive(shown);
}

eng::Routine AdsManager::BannerCor() {
    const int request = ++bannerRequest_;
    while (!AdvertisingSdk::current().isReady(banner_ad)) {
        co_await eng::WaitSeconds{0.5f};
        if (request != bannerRequest_) co_return;  // hidden, or asked for again, meanwhile
    }
    auto& sdk = AdvertisingSdk::current();
    sdk.setBannerPosition(BannerPosition::BottomCenter);
    sdk.showBanner(banner_ad);
    bannerShown_ = true;
}

eng::Routine AdsManager::StartAds() {
    co_await eng::WaitSeconds{15.0f};
    if (AdvertisingSdk::current().isReady(rewarded_video_ad)) setRewardButtonShown(true);
}

eng::Routine AdsManager::TimeVideoAD() {
    co_await eng::WaitSeconds{10.0f};
    setRewardButtonShown(true);
}
