#pragma once
#include <string>
#include <vector>

#include "engine/view/View.h"

class ContentGate;

// Where the front end fetches content (the browser): a ContentGate on `root` that shows
// `panel` (a please-wait panel) with a progress bar under its text while files come in,
// and tells the player in one line when they cannot. Null elsewhere, where nothing is built.
ContentGate* addContentGate(eng::View& root, eng::View& panel);

// The pictures the level list shows, one per level (its first), in level order.
std::vector<std::string> levelListPictures();
