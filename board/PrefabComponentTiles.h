#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/behaviour/Behaviour.h"

namespace eng {
class Image;
class Label;
class View;
}  // namespace eng

// Carried by every tile of the board, letter tiles and photo tiles alike: the tile's word,
// its selection, the parts the board recolours and the names of its clips.
class PrefabComponentTiles : public eng::Cloneable<PrefabComponentTiles, eng::Behaviour> {
public:
    // Decoys carry this index: it lies outside every level's word indexes.
    static constexpr int kDecoyIndex = 2019;

    eng::View* mainPrefab = nullptr;  // what EndAnimation hides
    eng::Image* image = nullptr;      // the face (the photograph on photo tiles)
    eng::Image* imBorder = nullptr;
    bool clickButton = false;  // selected
    int indexbutton = -1;      // word index, kDecoyIndex on decoys
    eng::Label* tileText = nullptr;
    // A letter tile's slice in upper case, as it shows and as a tap selects it; empty on
    // photo tiles. Kept here so the tap handler needs no state of its own.
    std::string slice;
    // 0 appear, 1 retire, 2 shuffle.
    std::array<std::string, 3> animListName;

    // Hides the tile; the retire clip calls it as its last event.
    void EndAnimation();

    bool invoke(std::string_view operation) override;
    void references(eng::References& r) override;
};
