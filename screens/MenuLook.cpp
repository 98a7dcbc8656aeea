/*
 * Draws the menus' shared decoration from rounded rectangles, with sizes given as fractions of the
 * caller's rectangle or tile so that a piece scales as a whole. The helper shape() makes nearly
 * all the pieces and keeps them out of hit testing, which leaves taps to the one face that is
 * meant to receive them. Each builder that returns a view hands back the outermost one, already
 * attached to its parent, so a caller can add to it or find its children.
 */
#include "screens/MenuLook.h"

#include <array>
#include <string>

#include "data/TranslateVariableText.h"
#include "engine/components/Button.h"
#include "engine/components/Image.h"
#include "engine/components/Label.h"
#include "menus/AndroidBackButton.h"
#include "screens/Style.h"

namespace MenuLook {
namespace {

// Turning raycastTarget off lets a tap pass through the decoration to whatever lies beneath. The
// image is returned so that a caller can go on to set its outline, as addGlobe does.
eng::Image& shape(eng::View& parent, const std::string& name, eng::Rect rect, eng::Color c,
                  float radius, float rotation = 0) {
    auto& v = parent.addChild(name, rect);
    v.clip.rotation = rotation;
    auto& image = v.add<eng::Image>(c, radius);
    image.raycastTarget = false;
    return image;
}

// Replaces the alpha instead of multiplying it, so the colour's own transparency is lost.
eng::Color faded(eng::Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

}  // namespace

eng::View& addBackground(eng::View& root) {
    auto& bg = root.addChild("Background", {0, 0, eng::kDesignWidth, eng::kDesignHeight});
    bg.add<eng::Image>(Style::background).raycastTarget = false;
    // Faint tiles in the board's colours, tilted, so the menus feel like the same game.
    struct Deco {
        float x, y, size, rotation;
        int colour;
    };
    // Negative positions push a tile partly off the screen: x = -40 with size 170 leaves 130 units
    // in view before the tilt. The last number indexes the palette directly, without the wrap that
    // addTitle uses, so the palette needs at least eight colours.
    constexpr std::array<Deco, 8> decos{{{-40, 330, 170, -14, 3},
                                         {930, 250, 150, 12, 0},
                                         {960, 900, 190, -9, 6},
                                         {-60, 1150, 200, 10, 4},
                                         {860, 1640, 170, 16, 2},
                                         {40, 1760, 150, -8, 1},
                                         {420, 1830, 130, 6, 5},
                                         {-30, 620, 110, 22, 7}}};
    int i = 0;
    for (const auto& d : decos)
        shape(bg, "Deco" + std::to_string(i++), {d.x, d.y, d.size, d.size},
              faded(TranslateVariableText::color[d.colour], 0.16f), d.size * 0.22f, d.rotation);
    return bg;
}

eng::View& addTitle(eng::View& parent, float top, float tile) {
    static const std::array<const char*, 9> letters{"Q", "U", "I", "L", "L", "M", "E", "R", "E"};
    const float gap = tile * 0.1f;
    // Nine tiles and eight gaps of a tenth make 9.8 tiles: a tile of 100 gives a width of 980. The
    // last tile starts at 8 * 110 = 880 and ends exactly there.
    const float width = letters.size() * tile + (letters.size() - 1) * gap;
    auto& title = parent.addChild("Title", {(eng::kDesignWidth - width) / 2, top, width, tile * 1.2f});
    for (size_t i = 0; i < letters.size(); ++i) {
        // Alternate tilts and a gentle wave, as if the tiles had just been laid down.
        const float lift = (i % 2 == 0) ? 0 : tile * 0.12f;
        auto& t = title.addChild(std::string("Tile") + std::to_string(i),
                                 {i * (tile + gap), lift, tile, tile});
        t.clip.rotation = (i % 2 == 0) ? -5.0f : 4.0f;
        const eng::Color fill = TranslateVariableText::color[i % TranslateVariableText::color.size()];
        const eng::Color edge = TranslateVariableText::borderColor[i % TranslateVariableText::borderColor.size()];
        // The edge sits lower than the face and shows as a lip below it, from 0.94 to 1.06 of a
        // tile. On a lowered tile it ends at 0.12 + 1.06 = 1.18, inside the title's height of 1.2
        // before the tilt.
        shape(t, "Edge", {0, tile * 0.06f, tile, tile}, edge, tile * 0.24f);
        shape(t, "Face", {0, 0, tile, tile * 0.94f}, fill, tile * 0.24f);
        auto& text = t.addChild("Letter", {0, 0, tile, tile * 0.94f});
        Style::onFace(text.add<eng::Label>(letters[i], tile * 0.86f, Style::white));
    }
    return title;
}

// withBackKey looks for this component once a screen is built and adds one only if it finds none,
// so calling this does not lead to a second.
void addBackKey(eng::View& root) { root.addChild("BackKey").add<AndroidBackButton>(); }

eng::View& addBackArrow(eng::View& parent, eng::Rect rect, eng::Color ink) {
    auto& button = parent.addChild("Back", rect);
    shape(button, "Shadow", {0, 8, rect.w, rect.h}, Style::shadow, rect.h / 2);
    auto& face = button.addChild("Face", {0, 0, rect.w, rect.h});
    // Made without shape(), which would switch off raycastTarget on the surface that takes the
    // tap.
    face.add<eng::Image>(Style::white, rect.h / 2);
    button.add<eng::Button>();
    const float u = rect.w / 10;
    const float barW = u * 4.2f, barH = u * 1.2f;
    // Two bars meeting at the arrow's point, on the left.
    shape(button, "Upper", {u * 2.9f, u * 3.55f, barW, barH}, ink, barH / 2, 40);
    // In a square of 120, u is 12 and the bars' centres lie at 49.8 and 70.2, equally far from the
    // middle at 60. Moving one bar means moving the other to match.
    shape(button, "Lower", {u * 2.9f, u * 5.25f, barW, barH}, ink, barH / 2, -40);
    return button;
}

eng::View& addGlobe(eng::View& parent, const std::string& name, eng::Rect rect, eng::Color ink) {
    auto& globe = parent.addChild(name, rect);
    const float line = rect.w * 0.09f;
    shape(globe, "Rim", {0, 0, rect.w, rect.h}, ink, rect.w / 2).outline = line;
    shape(globe, "Meridian", {rect.w * 0.28f, 0, rect.w * 0.44f, rect.h}, ink, rect.w * 0.22f).outline = line;
    // Half the line's thickness is taken off so that the bar's centre, not its top, lies on the
    // middle.
    shape(globe, "Equator", {0, rect.h / 2 - line / 2, rect.w, line}, ink, line / 2);
    return globe;
}

eng::View& addCheckMark(eng::View& parent, const std::string& name, eng::Rect rect, eng::Color ink) {
    auto& mark = parent.addChild(name, rect);
    // Both bars are measured from the width alone, so a rectangle that isn't square leaves the
    // mark off centre vertically.
    const float u = rect.w / 10;
    const float h = u * 1.7f;
    shape(mark, "Short", {u * 1.3f, u * 5.0f, u * 3.6f, h}, ink, h / 2, -45);
    shape(mark, "Long", {u * 3.1f, u * 4.0f, u * 6.0f, h}, ink, h / 2, 50);
    return mark;
}

}  // namespace MenuLook
