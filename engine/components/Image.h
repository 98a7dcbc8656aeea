#pragma once
#include <string>

#include "engine/view/Component.h"
#include "engine/view/Color.h"

namespace eng {

// Fills the view's rectangle: with `picture` empty, a plain (optionally rounded) rectangle
// in `color`; otherwise the picture file, tinted by `color`, fitted into the rectangle
// keeping its aspect when `preserveAspect`. A raycast target catches taps: a tap on it
// goes to the nearest button at or above it, or nowhere.
class Image : public Cloneable<Image> {
public:
    QUILLMERE_COMPONENT_KIND(Image)

    Image() = default;
    explicit Image(Color c, float radius = 0) : color(c), cornerRadius(radius) {}

    // The small fields first, where they fill the room left after the component's own.
    Color color = Color::white();
    float cornerRadius = 0;
    float outline = 0;  // > 0: only a border of this width
    bool preserveAspect = true;
    bool raycastTarget = true;
    std::string picture;  // a file path from Resources, decoded by the front end
};

}  // namespace eng
