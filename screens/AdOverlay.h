#pragma once
#include "ads/sdk/AdPresenter.h"

// How the offline SDK's house advertisements look: the banner strip, and the full-screen
// video overlay with its countdown, close control, progress bar and, for a rewarded video,
// the warning that closing early loses the reward.
//
// View names inside a video overlay, for tests: "Countdown" (label), "Close" (button),
// "Progress", "Confirm" with the buttons "KeepWatching" and "CloseVideo".
class AdOverlay : public AdPresenter {
public:
    // Makes the process-wide offline SDK draw with the game's look.
    static void install();

    void buildBanner(eng::View& banner, const HouseAd& ad) override;
    void buildVideo(eng::View& overlay, const VideoAdState& state,
                    const VideoAdControls& controls) override;
    void refreshVideo(eng::View& overlay, const VideoAdState& state) override;
};
