/*
 * Draws small icons from plain rounded rectangles, so they need no picture files and scale with
 * the rectangle given. None of the shapes takes taps, so a control underneath still gets them.
 */
#include "screens/BoardParts.h"

#include "engine/components/Image.h"
#include "screens/Style.h"

namespace BoardParts {

eng::View& addCoinIcon(eng::View& parent, eng::Rect rect) {
    auto& coin = parent.addChild("CoinIcon", rect);
    // All proportions come from the width, so the rectangle should be square for a round coin. At
    // 100 the rim is 10 and the face 80 across.
    const float d = rect.w;
    coin.add<eng::Image>(Style::coinDark, d / 2).raycastTarget = false;
    const float rim = d * 0.1f;
    auto& face = coin.addChild("Face", {rim, rim, d - 2 * rim, d - 2 * rim});
    face.add<eng::Image>(Style::coin, (d - 2 * rim) / 2).raycastTarget = false;
    // An embossed bar and a glint, so it reads as a coin and not a dot.
    auto& mark = coin.addChild("Mark", {d * 0.42f, d * 0.28f, d * 0.16f, d * 0.44f});
    mark.add<eng::Image>(Style::coinDark, d * 0.08f).raycastTarget = false;
    auto& glint = coin.addChild("Glint", {d * 0.24f, d * 0.22f, d * 0.12f, d * 0.12f});
    glint.add<eng::Image>(eng::Color{1, 1, 1, 0.75f}, d * 0.06f).raycastTarget = false;
    return coin;
}

void addCross(eng::View& parent, eng::Rect rect, eng::Color color) {
    const float len = rect.w * 0.62f, thick = rect.w * 0.13f;
    const float cx = rect.x + rect.w / 2, cy = rect.y + rect.h / 2;
    // Both bars have the same centred rectangle and differ only in their turn.
    for (float angle : {45.0f, -45.0f}) {
        auto& bar = parent.addChild(angle > 0 ? "CrossA" : "CrossB",
                                    {cx - len / 2, cy - thick / 2, len, thick});
        bar.clip.rotation = angle;
        bar.add<eng::Image>(color, thick / 2).raycastTarget = false;
    }
}

}  // namespace BoardParts
