#include "platform/web/PageHooks.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, quillmere_page_file_written, (const char* path), {
    if (Module.quillmereFileWritten) Module.quillmereFileWritten(UTF8ToString(path));
});
EM_JS(void, quillmere_page_first_frame, (), {
    if (Module.quillmereReady) Module.quillmereReady();
});
EM_JS(void, quillmere_page_frame_report, (const char* text), {
    var line = UTF8ToString(text);
    Module.quillmereLastFrameReport = line;
    if (Module.quillmereFrameReport) Module.quillmereFrameReport(line);
    else console.log(line);
});
EM_JS(int, quillmere_page_frame_reports, (), {
    if (typeof location === "undefined") return 0;
    var wanted = new URLSearchParams(location.search).get("frames");
    return wanted === null ? 0 : wanted === "redraw" ? 2 : 1;
});
EM_JS(void, quillmere_page_resume_sound, (), {
    // SDL's own resume listens once, to touchstart among others, before a browser counts
    // the touch as the player's doing, so on a phone it may never start the sound.
    function resume() {
        var ctx = Module.SDL2 && Module.SDL2.audioContext;
        if (ctx && ctx.state !== "running" && ctx.resume) ctx.resume().catch(function () {});
    }
    ["pointerup", "touchend", "click", "keydown"].forEach(function (type) {
        window.addEventListener(type, resume, { capture: true, passive: true });
    });
});
EM_JS(int, quillmere_page_webgl, (), {
    try {
        var probe = document.createElement("canvas");
        return probe.getContext("webgl") || probe.getContext("experimental-webgl") ? 1 : 0;
    } catch (e) {
        return 0;
    }
});
EM_JS(int, quillmere_page_webgl_wanted, (), {
    if (typeof location === "undefined") return 0;
    return new URLSearchParams(location.search).get("draw") === "webgl" ? 1 : 0;
});
EM_JS(void, quillmere_page_finish_drawing, (), {
    // A browser may take finish() for a mere flush; reading a pixel back has to wait for
    // every drawing command before it.
    if (typeof GLctx === "undefined" || !GLctx) return;
    var pixel = Module.quillmerePixel || (Module.quillmerePixel = new Uint8Array(4));
    GLctx.readPixels(0, 0, 1, 1, GLctx.RGBA, GLctx.UNSIGNED_BYTE, pixel);
});
// clang-format on

namespace eng::web {

void PageHooks::fileWritten(const std::string& path) { quillmere_page_file_written(path.c_str()); }
void PageHooks::firstFrameShown() { quillmere_page_first_frame(); }
void PageHooks::frameReport(const std::string& text) { quillmere_page_frame_report(text.c_str()); }
PageHooks::FrameReports PageHooks::frameReports() {
    switch (quillmere_page_frame_reports()) {
        case 1: return FrameReports::Report;
        case 2: return FrameReports::RedrawAndReport;
        default: return FrameReports::None;
    }
}
void PageHooks::resumeSoundOnInput() { quillmere_page_resume_sound(); }
bool PageHooks::webglAvailable() { return quillmere_page_webgl() != 0; }
bool PageHooks::webglWanted() { return quillmere_page_webgl_wanted() != 0; }
void PageHooks::finishDrawing() { quillmere_page_finish_drawing(); }

}  // namespace eng::web
