#pragma once
#include <array>

#include "engine/clip/Clip.h"
#include "engine/view/Color.h"
#include "engine/view/Template.h"

// The level grid's look: the button template and the button colours.
namespace LevelButtonLook {

constexpr float kWidth = 300, kHeight = 390;

// Colours for white captions, used in turn by the level buttons.
extern const std::array<eng::Color, 8> kColours;

// One level button, carrying a LevelContent. Its images stand in this tree order:
//   the button's own face (1st, the button colour),
//   "Frame", a white ring that marks the open level (2nd; a completed level clears it, a
//   locked one hides it) with the cream "Backing" behind the picture (3rd, hidden with it),
//   "Lock", the padlock (two images; shown only on locked levels, in the Frame's place),
//   "Picture", the level picture (4th in every state),
//   then the "Check" badge, shown on completed levels.
// A locked level swaps the Frame and its Backing for the padlock's two images, so the
// picture is the fourth shown image in all three states. The padlock sits in the top-right
// corner, clear of the picture that is drawn after it.
eng::Template makeTemplate();

// The lock's wiggle (LevelBulding::kLockWiggleClip).
void registerClips(eng::ClipLibrary& clips);

}  // namespace LevelButtonLook
