/*
 * Builds the interface pieces the screens share as small view trees: a parent fixes the rectangle,
 * and children added from back to front supply shadow, face and text. Window cards are made on top
 * of addCard, and button captions pass through onFace for their rim. Callers fetch "Text",
 * "Header" and "Title" by name, so renaming a child here breaks them.
 */
#include "screens/Style.h"

#include <algorithm>

#include "engine/components/Button.h"
#include "engine/components/Image.h"
#include "engine/components/Label.h"

namespace Style {

eng::Label& onFace(eng::Label& label) {
    label.rim = faceRim;
    return label;
}

eng::View& addDimmer(eng::View& parent, const std::string& name) {
    auto& v = parent.addChild(name, {0, 0, eng::kDesignWidth, eng::kDesignHeight});
    v.add<eng::Image>(dim);
    return v;
}

// The result is the body inside the holder. Its origin is the card's corner, but moving or hiding
// it alone leaves the shadow behind.
eng::View& addCard(eng::View& parent, const std::string& name, eng::Rect rect, eng::Color color,
                   float cornerRadius) {
    auto& holder = parent.addChild(name, rect);
    auto& sh = holder.addChild("Shadow", {0, 12, rect.w, rect.h});
    sh.add<eng::Image>(shadow, cornerRadius).raycastTarget = false;
    auto& body = holder.addChild("Body", {0, 0, rect.w, rect.h});
    body.add<eng::Image>(color, cornerRadius);
    return body;
}

eng::View& addButton(eng::View& parent, const std::string& name, eng::Rect rect,
                     const std::string& caption, eng::Color color, float fontSize,
                     eng::Color textColor) {
    auto& b = parent.addChild(name, rect);
    auto& sh = b.addChild("Shadow", {0, 10, rect.w, rect.h});
    // The shadow is the face colour at 70 percent, so it follows whatever colour is passed. The
    // radius is capped at half the height: a button 40 high gets 20, not 32.
    sh.add<eng::Image>(eng::Color{color.r * 0.7f, color.g * 0.7f, color.b * 0.7f, 1},
                       std::min(rect.h / 2, radius))
        .raycastTarget = false;
    auto& face = b.addChild("Face", {0, 0, rect.w, rect.h});
    face.add<eng::Image>(color, std::min(rect.h / 2, radius));
    b.add<eng::Button>();
    auto& t = b.addChild("Text", {20, 0, rect.w - 40, rect.h});
    onFace(t.add<eng::Label>(caption, fontSize, textColor));
    return b;
}

eng::View& addWindowCard(eng::View& parent, const std::string& name, eng::Rect rect,
                         eng::Color header, float headerHeight) {
    auto& body = addCard(parent, name, rect);
    auto& band = body.addChild("Header", {0, 0, rect.w, headerHeight});
    // The foot covers the band's lowest 48 units, 132 to 180 in a band 180 high, so headerHeight
    // must not fall below radiusLarge.
    band.add<eng::Image>(header, radiusLarge).raycastTarget = false;
    // Square off the band's lower corners.
    auto& foot = band.addChild("Foot", {0, headerHeight - radiusLarge, rect.w, radiusLarge});
    foot.add<eng::Image>(header).raycastTarget = false;
    auto& title = band.addChild("Title", {40, 0, rect.w - 80, headerHeight});
    auto& label = title.add<eng::Label>("", textLarge + 8, white);
    label.minFontSize = textSmall;
    return body;
}

eng::View& addLabel(eng::View& parent, const std::string& name, eng::Rect rect,
                    const std::string& text, float fontSize, eng::Color color) {
    auto& v = parent.addChild(name, rect);
    v.add<eng::Label>(text, fontSize, color);
    return v;
}

}  // namespace Style
