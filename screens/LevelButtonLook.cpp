#include "screens/LevelButtonLook.h"

#include <string>

#include "engine/components/Animator.h"
#include "engine/components/Button.h"
#include "engine/components/Image.h"
#include "engine/components/Label.h"
#include "engine/components/ProgressBar.h"
#include "menus/LevelBulding.h"
#include "menus/LevelContent.h"
#include "screens/MenuLook.h"
#include "screens/Style.h"

namespace LevelButtonLook {

const std::array<eng::Color, 8> kColours = {{
    {0.94f, 0.36f, 0.33f, 1},  // coral
    {0.97f, 0.56f, 0.16f, 1},  // orange
    {0.20f, 0.70f, 0.42f, 1},  // green
    {0.08f, 0.62f, 0.70f, 1},  // teal
    {0.25f, 0.50f, 0.95f, 1},  // blue
    {0.55f, 0.38f, 0.93f, 1},  // purple
    {0.89f, 0.32f, 0.60f, 1},  // pink
    {0.88f, 0.60f, 0.08f, 1},  // amber
}};

namespace {

eng::Image& shape(eng::View& parent, const std::string& name, eng::Rect rect, eng::Color c, float radius) {
    auto& image = parent.addChild(name, rect).add<eng::Image>(c, radius);
    image.raycastTarget = false;
    return image;
}

// A padlock of exactly two images: the shackle (an outlined arch) and the body, with the
// keyhole as a text glyph so that it does not count among the button's images.
void addPadlock(eng::View& lock) {
    const eng::Color ink{0.22f, 0.18f, 0.32f, 1};
    auto& shackle = shape(lock, "Shackle", {14, 0, 48, 58}, ink, 24);
    shackle.outline = 11;
    auto& body = lock.addChild("Body", {0, 30, 76, 60});
    body.add<eng::Image>(ink, 16).raycastTarget = false;
    body.addChild("Keyhole", {0, -4, 76, 60}).add<eng::Label>("•", 56, Style::white);
}

}  // namespace

eng::Template makeTemplate() {
    auto templ = eng::makeTemplate("LevelButton", {0, 0, kWidth, kHeight});
    templ->add<eng::Image>(kColours[0], 44);
    auto& button = templ->add<eng::Button>();
    auto& content = templ->add<LevelContent>();
    content.level = &button;

    // The bar comes first in the tree: it is no image, and the padlock may lie over it.
    auto& bar = templ->addChild("Bar", {34, 334, kWidth - 68, 26}).add<eng::ProgressBar>();
    bar.backColor = {0, 0, 0, 0.18f};
    bar.fillColor = Style::white;
    bar.cornerRadius = 13;
    content.sliderlevelbutton = &bar;

    // The open level's white ring runs round the whole button; the cream panel behind the
    // picture stays on completed levels, whose ring is cleared.
    auto& frame = templ->addChild("Frame", {9, 9, kWidth - 18, kHeight - 18});
    auto& openRing = frame.add<eng::Image>(Style::white, 36);
    openRing.outline = 9;
    openRing.raycastTarget = false;
    shape(frame, "Backing", {41, 29, 200, 200}, Style::background, 32);

    auto& lock = templ->addChild("Lock", {kWidth - 80, -16, 76, 90});
    lock.setActive(false);
    lock.add<eng::Animator>();  // the wiggle when a locked level is tapped
    addPadlock(lock);
    content.s_lock = &lock;

    auto& picture = shape(*templ, "Picture", {62, 50, 176, 176}, Style::white, 0);
    picture.preserveAspect = true;

    auto& caption = templ->addChild("Caption", {28, 258, kWidth - 56, 70});  // inside the open ring
    auto& label = Style::onFace(caption.add<eng::Label>("", Style::text, Style::white));
    label.minFontSize = Style::textSmall - 6;
    content.namesbutton = &label;

    auto& check = templ->addChild("Check", {kWidth - 78, -18, 92, 92});
    check.setActive(false);
    auto& badge = check.add<eng::Image>(Style::positive, 46);
    badge.raycastTarget = false;
    auto& ring = shape(check, "Ring", {0, 0, 92, 92}, Style::white, 46);
    ring.outline = 7;
    MenuLook::addCheckMark(check, "Mark", {16, 16, 60, 60}, Style::white);
    content.check = &badge;
    return templ;
}

void registerClips(eng::ClipLibrary& clips) {
    using eng::Clip;
    using eng::Ease;
    using P = Clip::Property;
    // The lock shakes its head: not yet.
    clips.add(Clip{LevelBulding::kLockWiggleClip, 0.42f,
                   {{"", P::Rotation,
                     {{0, 0, Ease::EaseOut}, {0.06f, -16}, {0.14f, 14}, {0.22f, -10}, {0.3f, 6}, {0.36f, -3}, {0.42f, 0}}},
                    {"", P::Scale, {{0, 1, Ease::EaseOut}, {0.08f, 1.15f, Ease::EaseInOut}, {0.42f, 1}}}},
                   {}});
}

}  // namespace LevelButtonLook
