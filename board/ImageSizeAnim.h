#pragma once
#include <string_view>

#include "engine/behaviour/Behaviour.h"

class CreateImageTile;

// Starts the enlarged photograph's flight back to its tile; the enlarged view binds it.
class ImageSizeAnim : public eng::Cloneable<ImageSizeAnim, eng::Behaviour> {
public:
    CreateImageTile* createImage = nullptr;

    void start() override;
    void ImageEndAnim();
    bool invoke(std::string_view operation) override;
    void references(eng::References& r) override;
};
