// What the page's test reads of the running game, so that it waits on the game's own state
// and taps where a player would, not at guessed places or after fixed sleeps. Called from
// JavaScript (Module.ccall); answers are design units, which the page maps to the canvas.
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "platform/web/WebProbe.h"

#include "engine/components/Button.h"
#include "engine/screen/HitTester.h"
#include "engine/screen/Runtime.h"
#include "engine/screen/ViewTransform.h"
#include "engine/view/View.h"

namespace {

std::string& answer() {
    static std::string text;
    return text;
}

// "x y reach" of the view's drawn centre when it is shown, else "": reach is 1 when a tap
// there now reaches the view's enabled control (nothing covers it), else 0.
const char* centreOf(eng::View* v) {
    answer().clear();
    if (v && v->activeInHierarchy()) {
        eng::Runtime& rt = eng::Runtime::current();
        eng::Vec2 c = eng::ViewTransform::drawnCentre(*v);
        eng::View* control = eng::HitTester::controlFor(v);
        auto* button = control ? control->get<eng::Button>() : nullptr;
        const bool reach = control && rt.hitTest(c) == control && (!button || button->enabled);
        answer() = std::to_string(c.x) + " " + std::to_string(c.y) + (reach ? " 1" : " 0");
    }
    return answer().c_str();
}

// The frames recorded since the probe last read them; a page nobody reads keeps the latest.
std::string& frameLog() {
    static std::string log;
    return log;
}
constexpr size_t kFrameLogLimit = 1 << 20;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int quillmere_probe_screen() {
    return eng::Runtime::exists() ? eng::Runtime::current().currentScreen() : -1;
}

// A view by path from the screen root, or by name anywhere.
EMSCRIPTEN_KEEPALIVE const char* quillmere_probe_view(const char* pathOrName) {
    if (!eng::Runtime::exists()) return "";
    eng::Runtime& rt = eng::Runtime::current();
    rt.layout();
    return centreOf(rt.findView(pathOrName));
}

// The label a player means by tapping this caption.
EMSCRIPTEN_KEEPALIVE const char* quillmere_probe_label(const char* text) {
    return eng::Runtime::exists() ? centreOf(eng::Runtime::current().labelToTap(text)) : "";
}

// The view tree, as --dump-tree prints it.
EMSCRIPTEN_KEEPALIVE const char* quillmere_probe_tree() {
    answer() = eng::Runtime::exists() ? eng::Runtime::current().dumpTree() : "";
    return answer().c_str();
}

// The frames since the last call, one a line: "step-ms interval-ms drew drawing-ms put-ms"
// (drew 1 or 0; the last two are parts of the step, 0 unless drawn in software); a measuring tool reads them before and after a stretch of play (tools/web/measure_frames.js).
EMSCRIPTEN_KEEPALIVE const char* quillmere_probe_frames() {
    answer().swap(frameLog());
    frameLog().clear();
    return answer().c_str();
}
}

namespace eng::web {
void linkWebProbe() {}

void recordFrame(double stepSeconds, double intervalSeconds, bool drew, const FrameParts& parts) {
    if (frameLog().size() > kFrameLogLimit) frameLog().clear();
    char line[80];
    std::snprintf(line, sizeof line, "%.3f %.3f %d %.3f %.3f\n", stepSeconds * 1000, intervalSeconds * 1000,
                  drew ? 1 : 0, parts.drawing * 1000, parts.putting * 1000);
    frameLog() += line;
}
}  // namespace eng::web
