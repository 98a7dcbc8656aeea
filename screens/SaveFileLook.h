#pragma once
#include <functional>
#include <string>

#include "engine/view/View.h"

class SaveFileMenu;

// The start screen's save-file menu: a round button at the top left, mirroring the sound
// switch, that opens a window to download the save file or load one. Built only where the
// front end can move files (eng::FileTransfer); elsewhere the screen has neither.
// `reopen` takes the game up again from a save that a loaded file has put in place.
// Returns the menu's component, or null when nothing was built.
SaveFileMenu* addSaveFileMenu(eng::View& root, std::function<void()> reopen);
