#pragma once
#include "board/CreateImageTile.h"
#include "data/LangList.h"
#include "menus/LevelBulding.h"
#include "menus/PlayScene.h"
#include "ui/Click.h"

// The game's process-wide values as a new process starts them.
inline void freshProcess() {
    LangList::translate = 0;
    LevelBulding::indexT = 0;
    LevelBulding::translateTextLevel.clear();
    PlayScene::sizeTiles = 1;
    CreateImageTile::imIndex = -1;
    Click::souStatus = false;
}
