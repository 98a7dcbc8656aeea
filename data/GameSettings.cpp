#include "data/GameSettings.h"

GameSettings& GameSettings::get() {
    static GameSettings settings;
    return settings;
}
