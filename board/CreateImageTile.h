#pragma once
#include <string>
#include <vector>

#include "engine/backend/Geometry.h"
#include "engine/behaviour/Behaviour.h"
#include "engine/view/Template.h"
#include "save/SaveValue.h"

namespace eng {
class Image;
class View;
}  // namespace eng
class CreateTextTile;
class GetHints;
class MAINCreatorTiles;
class PrefabComponentTiles;
class WindowsPrefab;

// The photo tiles: one per word, showing its photograph and letter count. Tapping one
// selects its word for the next hint, re-shows the slices already bought for it, and flies
// an enlarged copy of the photograph from the tile to its resting point; ImageSizeAnim
// flies it back.
class CreateImageTile : public eng::Cloneable<CreateImageTile, eng::Behaviour> {
public:
    // Flight speed of the enlarged picture, world units per second.
    static constexpr float kFlightSpeed = 10.0f;

    MAINCreatorTiles* creatorTiles = nullptr;
    WindowsPrefab* windowsPrefab = nullptr;
    CreateTextTile* textTile = nullptr;
    eng::View* ParentImageTransform = nullptr;
    eng::Template TileImage;
    eng::Template TileImageBIG;
    eng::Image* BIGImageWindow = nullptr;  // the enlarged picture
    eng::Image* podImage = nullptr;        // its resting point
    bool usedHint = false;                 // the board credits returnIndexButton
    int returnIndexButton = 0;
    eng::View* obj = nullptr;  // the photo tile tapped last
    bool imageClickStart = false;
    bool imageClickEnd = false;
    SaveValue newsaves;
    std::vector<std::string> Limage;  // picture files, in word order (handed to the tiles as made)
    std::vector<eng::View*> oneColorforImTile;  // photo tile k at position k
    GetHints* getHint = nullptr;
    eng::Vec2 position;  // world position of the tile tapped last, at the tap
    // The selected photo's word, -1 for none. Survives between boards.
    static int imIndex;

    // Must run before the board controller starts (executionOrder).
    void start() override;
    void references(eng::References& r) override;

    void IMAGECreator();
    void ImageInstantiate(int ind, std::string im);
    void ReadSprite();
    // One frame of the flight to the resting point, and of the flight back.
    void ImageMoveStart();
    void ImageMoveEnd();

private:
    void onPhotoTap(PrefabComponentTiles& comp);
    // Moves the enlarged picture towards `target`; true when it has landed there.
    bool flyTowards(eng::Vec2 target);
    // Grows the picture from the tile's size at the tile to full size at the resting point.
    void scaleForFlight();
};
