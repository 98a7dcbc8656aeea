#pragma once
#include "engine/backend/Geometry.h"
#include "engine/view/View.h"

class SoundClass;

// The game's sound holder "soundgame": the click (its own audio source, the first one found
// on it), the level-complete jingle (child "complete") and DontDestroySound, so it lives from
// the first screen to the end of the process.
//
// Call from every screen builder. Creates "soundgame" under `screenRoot` when no view of that
// name exists yet, and adds a Click to the screen so that Click::souStatus picks up the saved
// sound flag when the screen starts.
void ensureSoundView(eng::View& screenRoot);
// The same under the current runtime's screen root.
void ensureSoundView();

// Wires the level-complete jingle as a listener of `sound.soundS` (the board's SoundClass).
void addLevelCompleteSound(SoundClass& sound);

// The sound on/off switch for the start screen: a round button "SoundSwitch" at `rect` with
// ButtonSoundLogic, its `iftrue` view "SoundOn" (speaker with volume bars on green) and
// `ifalse` view "SoundOff" (speaker struck through on grey). Turning sound on clicks.
eng::View& addSoundSwitch(eng::View& parent, eng::Rect rect);
