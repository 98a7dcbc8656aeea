#pragma once
#include "engine/clip/Clip.h"
#include "engine/view/View.h"

class ResetProgress;

// The progress reset's design on the level screen: the reset button (hidden until the
// language has enough completed levels), its confirmation window, and their clips.
namespace ResetLook {

// "ResetButton" in `rect` of `parent` (the header, clear of the scrolling list), hidden; a
// tap opens the window. When the reset is done
// its "ResetButtonStop" clip shrinks it away and then reopens the level screen, so the grid
// shows the language back at its first level.
eng::View& addResetButton(eng::View& parent, eng::Rect rect, ResetProgress& reset);

// "ResetWindow": a dimmed window with the warning, a confirm button (ClearProgress, then the
// window closes) and a close button that leaves everything as it was.
eng::View& addResetWindow(eng::View& parent, ResetProgress& reset);

// "ResetButtonStart", "ResetButtonStop" and "problempurchase_anim".
void registerClips(eng::ClipLibrary& clips);

}  // namespace ResetLook
