#pragma once
#include <string_view>

#include "engine/behaviour/Behaviour.h"
#include "engine/components/Label.h"
#include "engine/components/Toggle.h"
#include "data/PlayerChoices.h"
#include "save/SaveValue.h"

// The start screen's component: binds the screen's texts and keeps the two tile-size
// toggles, the saved `sizeTiles` and the process-wide `sizeTiles` in step.
//
// `sizeTiles` is the board's tile size: 0 standard, 1 big; 1 until the start screen first
// starts, then always equal to the saved value.
class PlayScene : public eng::Cloneable<PlayScene, eng::Behaviour> {
public:
    // Kept in data/PlayerChoices.h, where the board below this folder reads it.
    static inline int& sizeTiles = PlayerChoices::sizeTiles;

    eng::Label* playtext = nullptr;
    eng::Label* langtext = nullptr;
    eng::Label* chooseSize = nullptr;
    eng::Label* normalTile = nullptr;
    eng::Label* bigTile = nullptr;
    eng::Toggle* smallTiles = nullptr;
    eng::Toggle* bigImage = nullptr;

    void start() override;
    // Standard tiles: saved at once. Both toggles are set without notifying, so the toggles'
    // own handlers (which call these) are not called again.
    void TogglesmallTiles();
    // Big tiles: saved at once.
    void TogglebigImage();

    bool invoke(std::string_view operation) override;

    void references(eng::References& r) override {
        r(playtext, langtext, chooseSize, normalTile, bigTile, smallTiles, bigImage);
    }

private:
    void choose(int size);
    SaveValue newsaves;
};
