#pragma once
#include <memory>
#include <string>

#include "engine/backend/DrawList.h"
#include "engine/text/TextFit.h"
#include "engine/view/Component.h"
#include "engine/view/Color.h"

namespace eng {

// A text in the view's rectangle. With `wrap`, lines break at spaces to fit the width;
// with `shrinkToFit`, the size goes down (to `minFontSize` at most) until the text fits
// the box. "\n" always breaks a line.
//
// Labels on coloured faces set `rim`: light text then gets a dark outline and shadow, drawn
// by the front end, while `color` stays the label's own. Dark text (anything not clearly
// lighter than the rim) needs none and is drawn without. `showSpaces` draws each space as a middle dot (the text itself keeps its
// spaces), for slices where a space is a letter of the word.
class Label : public Cloneable<Label> {
public:
    QUILLMERE_COMPONENT_KIND(Label)

    Label() = default;
    explicit Label(std::string t, float size = 60, Color c = Color::black())
        : color(c), fontSize(size), text(std::move(t)) {}

    // The small fields first, where they fill the room left after the component's own.
    Color color = Color::black();
    float fontSize = 60;  // design units
    TextAlign align = TextAlign::Centre;
    float minFontSize = 16;
    TextRim rim;
    bool wrap = false;
    bool shrinkToFit = true;
    bool showSpaces = false;
    std::string text;

private:
    friend class TextFitter;
    // The last fitting, reused while nothing changed. Made at the first fitting, so the
    // thousands of labels a board copies and never shows take no room for it; a copy starts
    // without one and fits afresh.
    struct FitCache {
        std::unique_ptr<TextFit> fit;
        FitCache() = default;
        FitCache(const FitCache&) {}
    };
    mutable FitCache fit_;
};

}  // namespace eng
