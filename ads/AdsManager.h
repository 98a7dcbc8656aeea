#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/sdk/AdvertisingSdk.h"
#include "engine/behaviour/Behaviour.h"
#include "engine/routine/Routine.h"

class MAINCreatorTiles;
namespace eng {
class Label;
}

// The board screen's ad manager, on the board controller's view: it initialises the
// advertising SDK (AdvertisingSdk::current()), keeps the banner up once one is ready, shows
// the interstitial "video" when the board asks, and offers the rewarded video through the
// reward button, crediting 10 coins to the save file when one is watched to its end.
// `instance` is the live manager, null when there is none; a second manager created while
// the first exists removes itself.
class AdsManager : public eng::Cloneable<AdsManager, eng::Behaviour> {
public:
    static AdsManager* instance;

    AdsManager();
    AdsManager(const AdsManager& other);
    ~AdsManager() override;

    MAINCreatorTiles* creatorTiles = nullptr;
    // The board controller lies a layer above this folder, so the board screen's wiring says
    // how to find it on this view and which of its labels shows the coins.
    std::function<MAINCreatorTiles*(eng::View&)> findCreatorTiles;
    std::function<eng::Label*(MAINCreatorTiles&)> coinsLabel;
    // Told the coins a watched video credited, once its balance is on the coin label
    // (drawing only: the board lets them rise to the pill).
    std::function<void(int coins)> onRewardCredited;
    std::string android_id;  // GameSettings::get().android_id when the manager is made
    std::string video_ad = "video";
    std::string rewarded_video_ad = "rewardedVideo";
    std::string banner_ad = "BANNER_AD";
    // Element 0 is the reward button; the screen's design wires it.
    std::vector<eng::View*> VIDEOButtons;

    // The singleton rule.
    void awake() override;
    // Initialises the SDK, starts StartAds, finds the board controller.
    void start() override;
    void references(eng::References& r) override;

    // Starts BannerCor.
    void ShowBanner();
    // Asks the SDK to hide the banner, keeping it loaded, and ends a banner loop that is
    // still waiting; needs no live manager.
    static void HideBanner();
    // Shows the interstitial "video" when it is ready, else nothing.
    void ShowVideoAd();
    // Shows the rewarded video with HandleShowResult as its callback when it is ready, else
    // nothing. For the reward button.
    void ShowRewartAd();
    void HandleShowResult(ShowResult result);
    // Credits 10 coins to the save file and shows the new balance on the board.
    void GetCoins();

    // Asks every 0.5 s until the banner is ready, then shows it at the bottom centre; a later
    // HideBanner or BannerCor ends it.
    eng::Routine BannerCor();
    // 15 s after the start: shows the reward button when a rewarded video is ready then.
    eng::Routine StartAds();
    // 10 s after a finished reward: shows the reward button again. Started by name.
    eng::Routine TimeVideoAD();

private:
    void registerRoutines();
    void setRewardButtonShown(bool shown);
    // Lets a result that arrives after the manager is gone find that out.
    std::shared_ptr<AdsManager*> self_;
    int bannerRequest_ = 0;  // the banner loop that is current
    static bool bannerShown_;  // a manager showed the banner and nothing has hidden it since
    static const bool kRegistered;  // with eng::ProcessValues, to put both statics back
};
