#pragma once
#include "engine/behaviour/Behaviour.h"
#include "engine/routine/Routine.h"

class MAINCreatorTiles;

// The board screen's ad manager (the advertising SDK behind it lives in ads/sdk/).
// `instance` is the live manager, null when there is none.
class AdsManager : public eng::Cloneable<AdsManager, eng::Behaviour> {
public:
    static AdsManager* instance;

    // Shows the interstitial "video" when it is ready, else nothing.
    void ShowVideoAd();
    // Asks the SDK to hide the banner, keeping it loaded; needs no live manager.
    static void HideBanner();
    // Asks every 0.5 s until the banner is ready, then shows it at the bottom centre.
    eng::Routine BannerCor();
};
