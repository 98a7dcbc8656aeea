#include "board/ImageSizeAnim.h"

#include "board/CreateImageTile.h"

void ImageSizeAnim::start() { createImage = view().get<CreateImageTile>(); }

void ImageSizeAnim::ImageEndAnim() {
    if (!createImage) return;
    createImage->imageClickEnd = true;
    // The flight back takes over: with both flights running, each frame would undo the
    // other's move and the picture would hang between tile and resting point for good.
    createImage->imageClickStart = false;
}

bool ImageSizeAnim::invoke(std::string_view operation) {
    if (operation != "ImageEndAnim") return false;
    ImageEndAnim();
    return true;
}

void ImageSizeAnim::references(eng::References& r) { r(createImage); }
