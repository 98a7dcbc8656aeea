#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour/Behaviour.h"
#include "engine/routine/Routine.h"
#include "save/SaveValue.h"

namespace eng {
class Label;
class View;
}  // namespace eng
class CreateImageTile;
class CreateTextTile;
class GetHints;
class PrefabComponentTiles;
class SoundClass;
class WindowsPrefab;

// Runs the board screen: builds the level's tiles, restores what was solved on earlier
// visits, and on every frame compares the input field with every unsolved word. A match
// credits coins, saves, retires the word's tiles and resets the selection and hints; the
// last word opens the rate and victory windows and closes the level in the save file.
//
// Shares its view with CreateTextTile, CreateImageTile, GetHints, WindowsPrefab, SoundClass,
// ImageSizeAnim and AdsManager; the two tile builders must start before it (executionOrder).
class MAINCreatorTiles : public eng::Cloneable<MAINCreatorTiles, eng::Behaviour> {
public:
    // Replaces a solved word in Lname. Lower case, so the upper-case field never matches it.
    static constexpr const char* kSolvedMarker = "ррбрр";

    int AC = 0;  // solved words of the level, earlier visits included
    GetHints* get = nullptr;
    SoundClass* sou = nullptr;
    CreateTextTile* createText = nullptr;
    CreateImageTile* createImage = nullptr;
    WindowsPrefab* windowsPrefab = nullptr;
    SaveValue newsaves;
    // Every tile in creation order: letter tiles word by word, decoys, photo tiles.
    std::vector<PrefabComponentTiles*> TilesContainer;
    eng::Label* lineProgress = nullptr;
    eng::Label* LevelName = nullptr;
    eng::Label* CoinsCount = nullptr;
    // The grid: carries (or contains) the grid layout; its direct children are the tiles.
    eng::View* scroll = nullptr;
    // The current highlight colour, an index into TranslateVariableText::color.
    static int colorIndex;
    // Told of every solved word (its index and the coins it earned) once its tiles retire;
    // feedback only, it changes nothing that is saved.
    std::function<void(int word, int coins)> onWordSolved;

    void start() override;
    void update(float dt) override;
    bool invoke(std::string_view operation) override;
    void references(eng::References& r) override;

    void StartCreate();
    void LINEProgress();
    // Moves each child of `scroll` in turn to a position drawn from 0..n-2.
    void ContentShuffle();
    // Starts every listed tile's appear clip again.
    void StartAnimationTile();
    // Lists a tile the builders just made and starts its appear clip. Started here, while
    // the fresh copy is still in cache, rather than in a second pass over every tile.
    void addTile(PrefabComponentTiles& tile);
    // One second after the level is complete: "TextTile4" on every tile still shown.
    eng::Routine EndFalseBlockAnim();

    // The word check of the frame step (public for benchmarks).
    void CheckWords();
    // Whether the level's last word has been solved on this board.
    bool finished() const { return finished_; }

private:
    void solveWord(size_t matched);
    void completeLevel();
    bool finished_ = false;
};
