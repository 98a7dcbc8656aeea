#pragma once
#include "engine/backend/Geometry.h"
#include "engine/view/Color.h"
#include "engine/view/View.h"

class GetHints;
class ImageSizeAnim;
namespace eng {
class Label;
}

// Pieces of the board screen's design, built by buildBoardScreen.
namespace BoardParts {

// A gold coin drawn from shapes, filling `rect`.
eng::View& addCoinIcon(eng::View& parent, eng::Rect rect);

// "HintsPanel": the three offers (a slice, a word, the shuffle) with their prices beside the
// player's coins (mirrored from `coins`, the board's coin label). Hidden until the hint
// button opens it with its entrance clip kHintsPanelClip; each offer closes it.
eng::View& buildHintsPanel(eng::View& parent, GetHints& hints, eng::Label& coins);
inline constexpr const char* kHintsPanelClip = "HintsPanel_anim";

// "BIGImageWindow": the enlarged photograph. Its picture ("Picture") flies in from the tapped
// tile onto the resting plate ("podImage"); a tap anywhere flies it back (ImageEndAnim).
eng::View& buildPhotoWindow(eng::View& parent, ImageSizeAnim& zoom);

// A cross drawn from two bars, centred in `rect`, for close controls.
void addCross(eng::View& parent, eng::Rect rect, eng::Color color);

}  // namespace BoardParts
