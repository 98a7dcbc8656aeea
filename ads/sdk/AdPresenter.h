#pragma once
#include <functional>

#include "engine/view/View.h"

struct HouseAd;

// A video advertisement on screen, as its overlay shows it.
struct VideoAdState {
    const HouseAd* ad = nullptr;
    bool rewarded = false;
    float length = 0;       // seconds
    float secondsLeft = 0;  // counts down to 0
    bool closable = false;  // the close control is offered
    bool confirming = false;  // a rewarded video asks whether to give up the reward
};

// What the overlay's controls do.
struct VideoAdControls {
    std::function<void()> close;         // the close control
    std::function<void()> keepWatching;  // the confirmation's way back to the video
    std::function<void()> confirmClose;  // the confirmation's way out, reward lost
};

// Draws the offline SDK's advertisements. The SDK owns the views and their lifetime; the
// presenter only fills them, so it lives in screens/ with the rest of the game's look.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    // Fills `banner`, an empty strip at the bottom centre, with `ad`.
    virtual void buildBanner(eng::View& banner, const HouseAd& ad) = 0;
    // Fills `overlay`, an empty full-screen view, and wires its controls.
    virtual void buildVideo(eng::View& overlay, const VideoAdState& state,
                            const VideoAdControls& controls) = 0;
    // Brings a built overlay up to date (countdown, close control, confirmation).
    virtual void refreshVideo(eng::View& overlay, const VideoAdState& state) = 0;
};
