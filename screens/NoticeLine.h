#pragma once
#include <string>

// One short line told to the player in a dark pill above the banner's strip, on top of
// every screen; it fades after a few seconds and never takes a tap. A second line replaces
// the first. Needs a live runtime.
void showNoticeLine(const std::string& text);

// What a link that could not be opened tells the player; set once for the process.
void tellPlayerWhenALinkFails();
