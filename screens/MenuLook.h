#pragma once
#include <string>

#include "engine/backend/Geometry.h"
#include "engine/view/Color.h"
#include "engine/view/View.h"

// Pieces the menu screens (language, start, level selection) share, on top of Style.
namespace MenuLook {

// The paper background filling the screen, with a few faint letter tiles scattered over it.
eng::View& addBackground(eng::View& root);

// "Quillmere" spelt in the board's own letter tiles, one tile per letter, centred on the
// screen with its top at `top`.
eng::View& addTitle(eng::View& parent, float top, float tile);

// The back key's component, on a view of its own at the screen root.
void addBackKey(eng::View& root);

// A round white button with an arrow pointing left, drawn from two bars.
eng::View& addBackArrow(eng::View& parent, eng::Rect rect, eng::Color ink);

// A globe drawn from shapes (an outlined circle, a meridian and the equator), filling `rect`.
eng::View& addGlobe(eng::View& parent, const std::string& name, eng::Rect rect, eng::Color ink);

// A check mark drawn from two rounded bars, filling a square `rect`.
eng::View& addCheckMark(eng::View& parent, const std::string& name, eng::Rect rect, eng::Color ink);

}  // namespace MenuLook
