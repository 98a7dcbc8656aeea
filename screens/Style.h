#pragma once
#include <string>

#include "engine/backend/DrawList.h"
#include "engine/backend/Geometry.h"
#include "engine/components/Label.h"
#include "engine/view/Color.h"
#include "engine/view/View.h"

// The game's look, shared by every screen: one palette, one set of sizes, and helpers for
// the pieces every screen uses (panels, buttons, captions), so the screens look like one game.
namespace Style {

// Palette: a warm paper background, a deep ink for text, white cards with soft shadows.
constexpr eng::Color background{0.99f, 0.96f, 0.90f, 1};
constexpr eng::Color backgroundTop{0.42f, 0.33f, 0.85f, 1};  // header band
constexpr eng::Color ink{0.20f, 0.16f, 0.30f, 1};
constexpr eng::Color inkSoft{0.45f, 0.40f, 0.55f, 1};
constexpr eng::Color card{1, 1, 1, 1};
constexpr eng::Color shadow{0.10f, 0.05f, 0.20f, 0.18f};
constexpr eng::Color dim{0.08f, 0.05f, 0.15f, 0.62f};  // behind a window
constexpr eng::Color primary{0.98f, 0.55f, 0.16f, 1};   // the main action (orange)
constexpr eng::Color secondary{0.33f, 0.62f, 0.98f, 1}; // other actions (blue)
constexpr eng::Color positive{0.22f, 0.74f, 0.40f, 1};  // progress, done
constexpr eng::Color coin{1.00f, 0.78f, 0.16f, 1};
constexpr eng::Color coinDark{0.80f, 0.50f, 0.05f, 1};
constexpr eng::Color white{1, 1, 1, 1};
constexpr eng::Color quiet{0.62f, 0.60f, 0.70f, 1};     // a button that declines

// Light text on a coloured face (a selected tile, a button) gets a soft dark rim in a deep
// shade of the ink, which keeps it readable on the brightest face.
constexpr eng::TextRim faceRim{0.075f, 0.055f, {0.17f, 0.11f, 0.26f, 1}, 0.5f};
// Gives `label` the face rim; returns it.
eng::Label& onFace(eng::Label& label);

constexpr float radiusSmall = 18;
constexpr float radius = 32;
constexpr float radiusLarge = 48;

constexpr float textSmall = 40;
constexpr float text = 52;
constexpr float textLarge = 72;
constexpr float title = 96;

// A full-screen dimmer that swallows taps, for windows.
eng::View& addDimmer(eng::View& parent, const std::string& name = "Dimmer");
// A white rounded card with a soft shadow; returns the card (the shadow is its sibling
// drawn before it, inside a holder view named `name`).
eng::View& addCard(eng::View& parent, const std::string& name, eng::Rect rect,
                   eng::Color color = card, float cornerRadius = radiusLarge);
// A rounded button with a centred caption label as its child "Text"; returns the button view.
eng::View& addButton(eng::View& parent, const std::string& name, eng::Rect rect,
                     const std::string& caption, eng::Color color = primary,
                     float fontSize = text, eng::Color textColor = white);
// A window's card: the white card of addCard with a coloured header band "Header" across its
// top holding a centred title label "Title"; returns the card's body (children use card
// coordinates, content starts below headerHeight).
eng::View& addWindowCard(eng::View& parent, const std::string& name, eng::Rect rect,
                         eng::Color header = backgroundTop, float headerHeight = 180);
// A label filling `rect`.
eng::View& addLabel(eng::View& parent, const std::string& name, eng::Rect rect,
                    const std::string& text, float fontSize = Style::text,
                    eng::Color color = ink);

}  // namespace Style
