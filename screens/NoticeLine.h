#pragma once
#include <string>

#include "engine/backend/Geometry.h"

// One short line told to the player in a dark pill, on top of every screen; it fades after
// a few seconds and never takes a tap. A second line replaces the first. The menus show it
// at the foot of the screen, below their buttons; a screen with controls or a banner there
// passes a place of its own that covers nothing a player taps. A long line wraps in two.
// Needs a live runtime.
inline constexpr eng::Rect kNoticeAtFoot{90, 1794, 900, 112};
void showNoticeLine(const std::string& text, const eng::Rect& pill = kNoticeAtFoot);
// Takes the line away at once (the player has moved on); nothing when none is shown.
void hideNoticeLine();

// What a link that could not be opened tells the player; set once for the process.
void tellPlayerWhenALinkFails();
