#pragma once
#include <string>
#include <vector>

#include "engine/backend/DrawList.h"

namespace eng::sdl {
class TextInk;
}

// The rule every text of every screen keeps, checked on a frame's draw list with the ink
// the shipped font really puts down:
// - its glyphs (accents, descenders, a rim) lie inside the text's box, in width and height;
// - they keep kClearance design units from every view they are not drawn on: an icon, a
//   pill, another text, and the edge (rounded corners too) of the face they are drawn on;
// - wrapped lines keep clear of each other: the accent of a capital never meets the line
//   above;
// - a centred text is centred on its box.
// A text hidden under an opaque view, or cut by a scrolling list's clip, is not checked.
namespace TextFitCheck {

inline constexpr float kClearance = 12;
// The least ink gap between wrapped lines, in em.
inline constexpr float kLineGap = 0.06f;

// One line per fault, naming the text and what is wrong; empty when the frame keeps the rule.
std::vector<std::string> problems(const eng::DrawList& frame, eng::sdl::TextInk& ink);

}  // namespace TextFitCheck

// For GoogleTest suites: one failure per fault, each saying where (a screen, a language).
void expectTextsFit(const eng::DrawList& frame, eng::sdl::TextInk& ink, const std::string& where);
