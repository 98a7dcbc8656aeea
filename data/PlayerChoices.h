#pragma once
#include <string>

// The player's choices that outlive a screen without being saved, kept here, below every
// folder that reads them. Their owners in the game's design expose them under their own
// names: LevelBulding::indexT and LevelBulding::translateTextLevel (menus/LevelBulding.h),
// PlayScene::sizeTiles (menus/PlayScene.h) refer to these.
struct PlayerChoices {
    // The level being played, 0..49; set when a level button is tapped.
    static int indexT;
    // The caption of the tapped level button, the board's title.
    static std::string translateTextLevel;
    // The board's tile size: 0 standard, 1 big; 1 until the start screen first starts.
    static int sizeTiles;
};
