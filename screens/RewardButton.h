#pragma once
#include "engine/backend/Geometry.h"
#include "engine/view/View.h"

// The board's reward button: a play mark, "+10" and a coin, so a player sees that watching
// a video earns 10 coins. It starts hidden (the ad manager shows it when a rewarded video is
// ready) and a tap asks the live ad manager for the video. Returns the button's view, which
// the ad manager takes as VIDEOButtons[0]. Under it lies "RewardSlot", the same look in calm
// greys, so the place reads as a finished, resting control while no video is ready.
eng::View& addRewardButton(eng::View& parent, eng::Rect rect);
