#include "app/GameApp.h"

#include <chrono>
#include <csignal>
#include <iostream>
#include <optional>
#include <random>
#include <stdexcept>
#include <thread>

#include "app/AppLog.h"
#include "data/GameSettings.h"
#include "engine/files/Files.h"
#include "engine/log/Log.h"
#include "engine/process/ProcessValues.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "engine/screen/Runtime.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/sdl/Font.h"
#include "platform/sdl/FontFile.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlLibrary.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSoundOutput.h"
#include "platform/sdl/SdlTextMetrics.h"
#include "platform/sdl/SdlWindow.h"
#include "screens/Screens.h"
#include "tools/autoplay/Autoplay.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;
void requestStop(int) { stopRequested = 1; }
[[maybe_unused]] const bool kRegistered = eng::ProcessValues::add("GameApp", [] { stopRequested = 0; });

// An autoplay run succeeds only when it has completed every level.
int autoplayStatus(const Autoplay& autoplay, int status) {
    if (autoplay.state() == Autoplay::State::Playing)
        eng::Log::error("autoplay: stopped before every level was complete");
    return autoplay.state() == Autoplay::State::Finished ? status : 1;
}

}  // namespace

GameApp::GameApp(AppOptions options, std::string assetsFolder)
    : options_(std::move(options)), assets_(std::move(assetsFolder)), font_(assets_ + "/" + eng::sdl::kFontFile) {}

int GameApp::run() {
    std::string note;
    std::string data = options_.dataDir ? *options_.dataDir : eng::Files::defaultDataPath(&note);
    if (!note.empty()) std::cerr << "quillmere: " << note << '\n';
    if (!eng::Files::ensureFolder(data)) {
        std::cerr << "quillmere: cannot create the data folder " << data << '\n';
        return 1;
    }
    eng::Files::setPersistentDataPath(data);
#ifdef __EMSCRIPTEN__
    // The page runs the frames after this returns; the browser's game keeps its own log.
    if (!options_.headless) return runInBrowser();
#endif
    AppLog log(eng::Files::persistentDataPath());
    if (!note.empty()) eng::Log::debug(note);
    try {
        return options_.headless ? runHeadlessApp() : runWindowed();
    } catch (const std::exception& e) {
        eng::Log::error(e.what());
        return 1;
    }
}

void GameApp::prepare() {
    eng::Resources::setRoot(assets_);
    GameSettings::get().adsEnabled = !options_.noAds;
    uint64_t seed = options_.seed ? *options_.seed : (uint64_t{std::random_device{}()} << 32) ^ std::random_device{}();
    eng::Random::seed(seed);
    eng::Log::debug("quillmere " QUILLMERE_VERSION " starts: seed " + std::to_string(seed) + ", screen " +
                    std::to_string(options_.firstScreen) + (options_.headless ? ", headless" : ""));
}

// Registers the screens and runs frames; the caller owns the front end the runtime uses.
int GameApp::play(eng::Runtime& runtime) {
    registerScreens(runtime);
    if (!runtime.hasScreen(options_.firstScreen)) {
        eng::Log::error("there is no screen " + std::to_string(options_.firstScreen));
        return 1;
    }
    runtime.openScreen(options_.firstScreen);
    return 0;
}

bool GameApp::finish(eng::Runtime& runtime) {
    bool ok = true;
    if (options_.screenshot) {
        eng::sdl::OffscreenCanvas canvas(font_);
        canvas.draw(runtime);
        std::string error;
        if (!canvas.savePng(*options_.screenshot, &error)) {
            eng::Log::error(error);
            ok = false;
        }
    }
    if (options_.dumpTree) std::cout << runtime.dumpTree() << std::flush;
    return ok;
}

int GameApp::runHeadlessApp() {
    prepare();
    // The real font's widths even without a window, so the layout is the window's.
    eng::sdl::SdlLibrary sdl;
    eng::sdl::Font font(font_);
    eng::sdl::SdlTextMetrics metrics(font);
    Autoplay autoplay;
    // The runner the tests drive, given the font's metrics; it opens no browser.
    eng::HeadlessRunner runner(
        {.frameTime = kHeadlessFrameTime, .metrics = &metrics, .input = options_.autoplay ? &autoplay : nullptr});
    eng::Runtime& runtime = runner.runtime();
    int status = play(runtime);
    if (status == 0) {
        std::signal(SIGINT, requestStop);
        std::signal(SIGTERM, requestStop);
        for (long n = 0; !runtime.quitRequested() && !stopRequested && (options_.frames == 0 || n < options_.frames); ++n)
            runner.stepFrames(1);
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        if (!finish(runtime)) status = 1;
    }
    for (auto& url : runner.links().opened) eng::Log::debug("a link was not opened (headless): " + url);
    return options_.autoplay && status == 0 ? autoplayStatus(autoplay, status) : status;
}

int GameApp::runWindowed() {
    prepare();
    eng::sdl::SdlLibrary sdl({.video = true, .events = true});
    std::optional<eng::sdl::SdlLibrary> audio;
    try {
        audio.emplace(eng::sdl::SdlLibrary::Parts{.audio = true});
    } catch (const std::exception& e) {
        eng::Log::error(std::string(e.what()) + "; the game runs without sound");
    }
    eng::sdl::Font font(font_);
    eng::sdl::SdlTextMetrics metrics(font);
    eng::sdl::SdlWindow window;
    eng::sdl::SdlRenderer renderer(window.renderer(), font, true);
    if (window.software()) renderer.drawIntoWindowSurface(window.window());
    eng::sdl::SdlInput input(window);
    std::optional<eng::sdl::SdlSoundOutput> sound;
    if (audio) sound.emplace();

    Autoplay autoplay;
    autoplay.passThrough(&input);
    eng::Runtime runtime(eng::Backends{&renderer, options_.autoplay ? static_cast<eng::InputSource*>(&autoplay) : &input,
                                       &metrics, sound ? &*sound : nullptr});
    if (int status = play(runtime); status != 0) return status;

    using Clock = std::chrono::steady_clock;
    // Without vsync, or when a frame equal to the last was not presented, the loop keeps the
    // display's pace itself. At rest it sleeps until input or the next timer.
    eng::InputSource& source = *runtime.backends().input;
    const double periodSeconds = 1.0 / window.refreshRate();
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(periodSeconds));
    auto last = Clock::now();  // game time has been handed out up to here
    auto next = last + period;
    float dt = 1.0f / 60.0f;
    for (long n = 0; !runtime.quitRequested() && (options_.frames == 0 || n < options_.frames); ++n) {
        runtime.step(dt);
        if (double rest = runtime.restFor(); rest > 0 && options_.frames == 0) {
            source.waitForInput(rest);
            // All but a frame of the sleep goes by before the next step reads what woke the
            // game; a stall past what was due is not a jump in game time.
            double slept = std::chrono::duration<double>(Clock::now() - last).count() - periodSeconds;
            if (slept > 0) {
                runtime.passRestTime(static_cast<float>(std::min(slept, rest + kMaxFrameTime)));
                last = Clock::now() - period;
            }
        }
        if (!window.vsync() || !runtime.drewLastStep()) {
            std::this_thread::sleep_until(next);
            next = std::max(next + period, Clock::now());
        }
        auto now = Clock::now();
        dt = std::min(std::chrono::duration<float>(now - last).count(), kMaxFrameTime);
        last = now;
    }
    int status = finish(runtime) ? 0 : 1;
    return options_.autoplay ? autoplayStatus(autoplay, status) : status;
}
