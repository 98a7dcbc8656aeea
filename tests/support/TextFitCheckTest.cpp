// The text-fit rule on hand-made frames in the shipped font: each case is one fault, or the
// same picture with the fault mended.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/OffscreenCanvas.h"
#include "tests/support/TextFitCheck.h"

namespace {

// The default colour is fully opaque, so a rectangle made this way can serve as the face a text is
// drawn on, or hide a text beneath it.
eng::DrawItem rect(eng::Rect r, float radius = 0, eng::Color c = {0.3f, 0.5f, 0.9f, 1}) {
    eng::DrawItem item;
    item.kind = eng::DrawItem::Kind::Rect;
    item.rect = r;
    item.color = c;
    item.cornerRadius = radius;
    return item;
}

// The rectangle is the box the ink must stay inside; nothing here fits the size to it, so a case
// can overflow on purpose.
eng::DrawItem text(eng::Rect r, std::vector<std::string> lines, float size) {
    eng::DrawItem item;
    item.kind = eng::DrawItem::Kind::Text;
    item.rect = r;
    item.color = {1, 1, 1, 1};
    item.lines = std::move(lines);
    item.fontSize = size;
    return item;
}

// Differs from the default colour of rect(), because the check takes a shape in the face's own
// colour for part of the face and would skip the icon.
constexpr eng::Color kIcon{1, 0.8f, 0.2f, 1};

struct Case {
    const char* name;
    std::vector<eng::DrawItem> items;
    const char* fault;  // a word of the one problem expected; null for none
};

// Runs each case as a frame of its own and compares the reported problems with the one word
// expected.
TEST(TextFitCheck, FindsEachFaultAndPassesItsMend) {
    // The path is joined from adjacent string literals, so QUILLMERE_SOURCE_DIR must be a literal
    // itself.
    eng::sdl::OffscreenCanvas canvas(eng::sdl::OffscreenCanvas::fontIn(QUILLMERE_SOURCE_DIR "/assets"));
    const eng::Rect face{100, 100, 600, 160};
    // Positions are picked against the clearance of 12. The touching icon spans x 380 to 440,
    // inside the caption's box of 240 to 660; the mended one ends at 190, 50 units before that
    // box.
    const Case cases[] = {
        {"a caption with room", {rect(face, 32), text({140, 100, 520, 160}, {"PLAY"}, 60)}, nullptr},
        {"wider than its box", {rect(face, 32), text({300, 100, 100, 160}, {"SHUFFLE"}, 60)}, "leaves its box"},
        {"touching an icon", {rect(face, 32), text({240, 100, 420, 160}, {"HELP"}, 60), rect({380, 150, 60, 60}, 0, kIcon)},
         "units from a shape"},
        {"clear of the icon", {rect(face, 32), text({240, 100, 420, 160}, {"HELP"}, 60), rect({130, 150, 60, 60}, 0, kIcon)},
         nullptr},
        {"near the face's edge", {rect(face, 32), text({104, 100, 100, 160}, {"GO"}, 60)}, "edge of the face"},
        {"into a rounded corner", {rect(face, 80), text({104, 104, 80, 50}, {"OK"}, 36)}, "edge of the face"},
        {"off the centre of its title box", {rect(face, 32), text({140, 100, 520, 160}, {"LEVEL  "}, 60)},
         "off the centre"},
        {"next to another caption",
         {rect(face, 32), text({140, 100, 250, 160}, {"SOUND"}, 66), text({330, 100, 250, 160}, {"MUSIC"}, 66)},
         "from the text"},
        // Wrapped capitals: the accents of the second line clear the descenders of the first.
        {"accents under descenders", {rect({100, 100, 800, 400}, 32), text({140, 120, 720, 360}, {"QUELQUES", "ÉTÉ ÀÉ"}, 90)},
         nullptr},
        {"hidden under a card", {text({400, 400, 60, 60}, {"WWWWWW"}, 60), rect({0, 0, 1080, 1920}, 0)}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::DrawList frame;
        // An opaque full-screen background starts the layer and is item 0, so a case's own face
        // comes later and can be told from it.
        frame.items.push_back(rect({0, 0, 1080, 1920}, 0, {1, 1, 1, 1}));
        // List order is drawing order: the card listed after its text covers it.
        frame.items.insert(frame.items.end(), c.items.begin(), c.items.end());
        const auto problems = TextFitCheck::problems(frame, canvas.ink());
        std::string all;
        // One fault may be reported in several ways, so the word is looked for in all the messages
        // together.
        for (const auto& p : problems) all += p + "\n";
        if (!c.fault) {
            EXPECT_TRUE(problems.empty()) << all;
        } else {
            // Ends the whole test, so the cases after this one do not run.
            ASSERT_FALSE(problems.empty());
            EXPECT_NE(all.find(c.fault), std::string::npos) << all;
        }
    }
}

}  // namespace
