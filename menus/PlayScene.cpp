#include "menus/PlayScene.h"

int PlayScene::sizeTiles = 1;
