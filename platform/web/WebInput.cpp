#include "platform/web/WebInput.h"

#include <SDL.h>
#include <emscripten.h>

#include "platform/sdl/SdlInput.h"

// clang-format off
EM_JS(void, quillmere_back_install, (), {
    if (typeof window === "undefined" || !window.history || !history.pushState) return;
    Module.quillmereBackPresses = 0;
    var armed = false;
    // The page's own entry goes on top of the history only right after the player did
    // something: an entry added without that, a browser's back button skips.
    function arm() {
        if (armed) return;
        armed = true;
        history.pushState({ quillmere: true }, "");
    }
    ["pointerup", "touchend", "keydown", "click"].forEach(function (type) {
        window.addEventListener(type, arm, { capture: true, passive: true });
    });
    window.addEventListener("popstate", function () {
        if (!armed) return;
        armed = false;
        Module.quillmereBackPresses++;
    });
});
EM_JS(void, quillmere_leave_page, (), {
    if (Module.quillmereQuit) Module.quillmereQuit();
    else history.back();
});
EM_JS(int, quillmere_back_take, (), {
    var n = Module.quillmereBackPresses | 0;
    Module.quillmereBackPresses = 0;
    return n;
});
// clang-format on

namespace eng::web {
namespace {

Uint32 lastFingerAt = 0;
bool fingerSeen = false;

// Runs as SDL queues each event; returning 0 drops it.
int dropTouchEchoes(void*, SDL_Event* e) {
    switch (e->type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            fingerSeen = true;
            lastFingerAt = SDL_GetTicks();
            return 1;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e->button.which == SDL_TOUCH_MOUSEID) return 1;  // SDL's own marked copy
            return fingerSeen && SDL_GetTicks() - lastFingerAt < WebInput::kTouchEchoMs ? 0 : 1;
        case SDL_MOUSEMOTION:
            if (e->motion.which == SDL_TOUCH_MOUSEID) return 1;
            return fingerSeen && SDL_GetTicks() - lastFingerAt < WebInput::kTouchEchoMs ? 0 : 1;
        default: return 1;
    }
}

}  // namespace

WebInput::WebInput(sdl::SdlInput& input) : input_(input) {
    SDL_SetEventFilter(dropTouchEchoes, nullptr);
    quillmere_back_install();
}

WebInput::~WebInput() { SDL_SetEventFilter(nullptr, nullptr); }

std::vector<InputEvent> WebInput::poll() {
    std::vector<InputEvent> out = input_.poll();
    historyBack_ = false;
    for (int n = quillmere_back_take(); n > 0; --n) {
        out.push_back({InputEvent::Kind::Back, {}, 0});
        historyBack_ = true;
    }
    return out;
}

void WebInput::leavePage() { quillmere_leave_page(); }

}  // namespace eng::web
