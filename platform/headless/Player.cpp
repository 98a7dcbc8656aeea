/*
 * Turns a test's actions into queued input and steps one frame after each. A tap first passes
 * checks on visibility, the control's state, the screen's bounds and what hit-testing finds at the
 * view's centre. The first check that fails throws before anything is queued, so a failed tap
 * leaves no stray event for later frames. Text, Backspace and Back go to the queue unchecked.
 */
#include "platform/headless/Player.h"

#include <cstdio>

#include "engine/components/Button.h"
#include "engine/components/Label.h"
#include "engine/components/Toggle.h"
#include "engine/screen/HitTester.h"
#include "engine/screen/ViewTransform.h"

namespace eng {
namespace {

std::string describe(const View& v) {
    std::string p = v.path();
    return "\"" + (p.empty() ? v.name() : p) + "\"";
}

std::string point(Vec2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.0f, %.0f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return buf;
}

// The search starts at v itself, so a result equal to &v means its own flag is off, and another
// result names the inactive ancestor for the message.
const View* hiddenAncestor(const View& v) {
    for (const View* a = &v; a; a = a->parent())
        if (!a->activeSelf()) return a;
    return nullptr;
}

bool fadedOut(const View& v) {
    for (const View* a = &v; a; a = a->parent())
        if (a->clip.alpha <= 0) return true;
    return false;
}

}  // namespace

void Player::fail(const std::string& message) const { throw PlayerFailure("Player: " + message); }

View* Player::view(const std::string& pathOrName) const { return runner_.runtime().findView(pathOrName); }

View* Player::labelView(const std::string& text) const { return runner_.runtime().labelToTap(text); }

void Player::tap(const std::string& pathOrName) {
    View* v = view(pathOrName);
    if (!v) fail("there is no view \"" + pathOrName + "\" to tap");
    tapView(*v);
}

void Player::tapLabel(const std::string& text) {
    View* v = labelView(text);
    if (!v) fail("no shown label reads \"" + text + "\"");
    tapView(*v);
}

void Player::tapView(View& v) {
    runner_.queueTap(reachableCentre(v, true));
    runner_.stepFrames(1);
}

void Player::tapRefused(View& v) {
    runner_.queueTap(reachableCentre(v, false));
    runner_.stepFrames(1);
}

Vec2 Player::reachableCentre(View& v, bool enabled) const {
    Runtime& rt = runner_.runtime();
    // Laid out before measuring, so that changes made since the last frame count in the centre and
    // the hit test.
    rt.layout();
    if (const View* hidden = hiddenAncestor(v))
        fail("cannot tap " + describe(v) + ": it is hidden" +
             (hidden == &v ? std::string() : " (" + describe(*hidden) + " is inactive)"));
    if (fadedOut(v)) fail("cannot tap " + describe(v) + ": it is faded out (alpha 0)");
    // The control may be an ancestor, as when v is a caption inside a button; the tap still goes
    // to v's own centre.
    View* control = HitTester::controlFor(&v);
    if (!control) fail("cannot tap " + describe(v) + ": neither it nor a view above it has a button or toggle");
    auto* button = control->get<Button>();
    auto* toggle = control->get<Toggle>();
    // A button decides when the control has both; the toggle is asked only without one.
    const bool isEnabled = button ? button->enabled : toggle && toggle->enabled;
    if (isEnabled != enabled)
        fail("cannot tap " + describe(v) + ": " + (control == &v ? "it" : describe(*control)) + " is " +
             (isEnabled ? "enabled, a refused tap was expected" : "disabled"));
    Vec2 c = ViewTransform::drawnCentre(v);
    // The far edges are exclusive: x equal to kDesignWidth is already off the screen.
    if (c.x < 0 || c.y < 0 || c.x >= kDesignWidth || c.y >= kDesignHeight)
        fail("cannot tap " + describe(v) + ": its centre " + point(c) + " is off the screen");
    View* reached = rt.hitTest(c);
    // Hit-testing must return this very control; another control on top counts as covering it.
    if (reached != control) {
        View* top = rt.topViewAt(c);
        fail("cannot tap " + describe(v) + ": at its centre " + point(c) + " it is covered by " +
             (top ? describe(*top) : std::string("nothing that takes taps")));
    }
    return c;
}

void Player::type(const std::string& utf8) {
    // One code point per frame: a lead byte starts the next character.
    size_t at = 0;
    while (at < utf8.size()) {
        // For "é" (bytes C3 A9) end moves from 1 to 2, as A9 is a continuation byte, so both bytes
        // go out as one event. Empty text steps no frame.
        size_t end = at + 1;
        while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) ++end;
        runner_.queueText(utf8.substr(at, end - at));
        runner_.stepFrames(1);
        at = end;
    }
}

void Player::pressBackspace() {
    runner_.queueErase();
    runner_.stepFrames(1);
}

void Player::pressBack() {
    runner_.queueBack();
    runner_.stepFrames(1);
}

}  // namespace eng
