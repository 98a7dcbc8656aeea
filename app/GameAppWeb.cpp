// The game in a browser tab: the window's front end (drawing into the page's canvas
// in software or through WebGL, SDL_ttf text, SDL_mixer sound), driven by the browser's frames.
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>

#include "app/AppLog.h"
#include "app/GameApp.h"
#include "engine/files/Files.h"
#include "engine/links/Links.h"
#include "engine/log/Log.h"
#include "engine/screen/Runtime.h"
#include "platform/sdl/Font.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlLibrary.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSoundOutput.h"
#include "platform/sdl/SdlTextMetrics.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/web/CanvasRenderer.h"
#include "platform/web/FrameMeter.h"
#include "platform/web/MainLoop.h"
#include "platform/web/PageHooks.h"
#include "platform/web/PictureWarmer.h"
#include "platform/web/WebPageServices.h"
#include "platform/web/WebProbe.h"
#include "platform/web/WebInput.h"
#include "platform/web/WebLinkOpener.h"
#include "tools/autoplay/Autoplay.h"

namespace {

// Software drawing at the canvas's full pixel size, faster than SDL's WebGL on a dense
// phone screen at rest and while tiles move; WebGL when the page asks for it and has it.
// SDL's window keeps a software renderer then, which leaves the canvas free for a 2D context.
eng::sdl::SdlWindow::Options windowOptions() {
    if (!eng::web::PageHooks::webglWanted()) return {.software = true};
    bool webgl = eng::web::PageHooks::webglAvailable();
    if (!webgl) eng::Log::error("this browser has no WebGL: the game draws in software");
    return {.software = !webgl};
}

// Everything the frames use, alive for as long as the page runs them.
struct BrowserGame {
    explicit BrowserGame(const std::string& fontPath)
        : sdl({.video = true, .events = true}),
          font(fontPath),
          metrics(font),
          window(windowOptions()),
          renderer(window.renderer(), font, true),
          input(window),
          webInput(input) {
        if (window.software()) canvas = std::make_unique<eng::web::CanvasRenderer>(font);
        try {
            audio.emplace(eng::sdl::SdlLibrary::Parts{.audio = true});
            // The page's audio starts suspended, until the first tap or key.
            sound.emplace();
            eng::web::PageHooks::resumeSoundOnInput();
        } catch (const std::exception& e) {
            eng::Log::error(std::string(e.what()) + "; the game runs without sound");
        }
    }

    eng::sdl::SdlLibrary sdl;
    std::optional<eng::sdl::SdlLibrary> audio;
    eng::sdl::Font font;
    eng::sdl::SdlTextMetrics metrics;
    eng::sdl::SdlWindow window;
    eng::sdl::SdlRenderer renderer;
    std::unique_ptr<eng::web::CanvasRenderer> canvas;  // drawing in software instead
    eng::sdl::SdlInput input;
    eng::web::WebInput webInput;
    std::optional<eng::sdl::SdlSoundOutput> sound;
    Autoplay autoplay;
    std::unique_ptr<eng::Runtime> runtime;
    eng::web::WebLinkOpener links;
    eng::web::FrameMeter meter;
    eng::web::PageHooks::FrameReports frameReports = eng::web::PageHooks::frameReports();
    bool shown = false;
    long frames = 0;
};

// A frame's step with this much time left decodes pictures ahead until that time: with a
// photograph's decoding (a few milliseconds) on top, it still fits a 60 Hz frame.
constexpr double kDecodeAheadUntil = 0.008;

// One browser frame: one step of the game.
bool stepFrame(BrowserGame& game, float dt, long frameLimit) {
    eng::Runtime& runtime = *game.runtime;
    using Reports = eng::web::PageHooks::FrameReports;
    if (game.frameReports == Reports::RedrawAndReport) runtime.redraw();
    double start = eng::web::nowSeconds();
    try {
        runtime.step(std::min(dt, GameApp::kMaxFrameTime));
    } catch (const std::exception& e) {
        eng::Log::error(std::string("the game stopped: ") + e.what());
        return false;
    }
    // The pictures of a screen about to open, decoded while this frame has time to spare
    // (counted in its step).
    if (double spare = start + kDecodeAheadUntil; eng::web::nowSeconds() < spare) {
        eng::web::PictureWarmer::warm(
            [&game](const std::string& path) {
                if (game.canvas) game.canvas->decodePictureAhead(path);
                else game.renderer.decodePictureAhead(path);
            },
            spare);
    }
    if (runtime.drewLastStep() && !game.shown) {
        game.shown = true;
        eng::web::PageHooks::firstFrameShown();
    }
    if (game.frameReports != Reports::None) {
        if (runtime.drewLastStep()) eng::web::PageHooks::finishDrawing();
        double step = eng::web::nowSeconds() - start;
        game.meter.add(step, dt, runtime.drewLastStep());
        const bool drew = runtime.drewLastStep();
        eng::web::recordFrame(step, dt, drew, drew && game.canvas ? game.canvas->lastTimes() : eng::web::FrameParts{});
        if (game.meter.due(2.0)) eng::web::PageHooks::frameReport(game.meter.report());
    }
    // A page cannot close its tab. The browser's back on a screen where back quits leaves
    // the page (back past it in the history); Escape there does nothing. Either way the
    // game runs on, for a page that stays.
    if (runtime.quitRequested()) {
        if (game.webInput.backFromHistory()) game.webInput.leavePage();
        runtime.cancelQuit();
    }
    return frameLimit == 0 || ++game.frames < frameLimit;
}

}  // namespace

int GameApp::runInBrowser() {
    new AppLog(eng::Files::persistentDataPath());  // logs for as long as the page runs
    prepare();
    eng::Files::setWriteListener([](const std::string& path) { eng::web::PageHooks::fileWritten(path); });
    eng::web::installWebPageServices();
    BrowserGame* game = nullptr;
    try {
        game = new BrowserGame(font_);  // never freed: the page owns the game until it closes
    } catch (const std::exception& e) {
        std::cerr << "quillmere: " << e.what() << '\n';
        return 1;
    }
    eng::Links::setOpener(&game->links);
    game->autoplay.passThrough(&game->webInput);
    game->runtime = std::make_unique<eng::Runtime>(eng::Backends{
        game->canvas ? static_cast<eng::Renderer*>(game->canvas.get()) : &game->renderer,
        options_.autoplay ? static_cast<eng::InputSource*>(&game->autoplay) : &game->webInput, &game->metrics,
        game->sound ? &*game->sound : nullptr});
    if (int status = play(*game->runtime); status != 0) return status;
    long frameLimit = options_.frames;
    eng::web::runFrames([game, frameLimit](float dt) { return stepFrame(*game, dt, frameLimit); }, 1.0f / 60.0f);
    return 0;
}
