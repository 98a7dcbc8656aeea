/*
 * Times one software-drawn frame of a board-like screen on an offscreen canvas. A gradient picture
 * is first written to disk as a PNG, and the screen's builder hands its path to ten image views.
 * Two frames are stepped untimed, then each iteration steps the runtime once and reads a pixel
 * back, so the drawing itself falls inside the measurement.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/components/Button.h"
#include "engine/components/GridLayout.h"
#include "engine/components/Image.h"
#include "engine/components/Label.h"
#include "engine/screen/Runtime.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/SdlLibrary.h"

namespace {

// A 256 x 256 photo stand-in with a gradient, so scaling has real work to do.
std::string photo() {
    std::string path = QUILLMERE_BINARY_DIR "/bench-pictures/photo.png";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    eng::sdl::SdlLibrary sdl;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            // Rows are addressed by pitch, which may be more than 256 * 4 bytes. RGBA32 keeps the
            // bytes in R, G, B, A order on either endianness, so the pixel at x = 10, y = 20
            // becomes 10, 20, 128, 255.
            Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + 4 * x;
            p[0] = static_cast<Uint8>(x), p[1] = static_cast<Uint8>(y), p[2] = 128, p[3] = 255;
        }
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
}

// A board-like screen of 200 views: a background, a title, 10 photos with their letter
// counts, and 58 tiles of three views each (rounded face, inner face, a two-letter label).
void buildBoard(eng::View& root, const std::string& picture) {
    eng::View& board = root.addChild("Board", {0, 0, 1080, 1920});
    board.add<eng::Image>(eng::Color{0.98f, 0.94f, 0.86f, 1});
    board.addChild("Title", {40, 40, 1000, 120}).add<eng::Label>("УРОВЕНЬ 12 · Élève", 80);
    eng::View& photos = board.addChild("Photos", {0, 180, 1080, 400});
    for (int i = 0; i < 10; ++i) {
        // Two rows of five: i % 5 gives the column, and i / 5 is an integer division that gives
        // the row. Photo 7 lands in column 2, row 1, at x = 20 + 2 * 210 = 440 and y = 200.
        eng::View& p = photos.addChild("Photo" + std::to_string(i), {20.0f + (i % 5) * 210, (i / 5) * 200.0f, 190, 190});
        auto& img = p.add<eng::Image>();
        img.picture = picture;
        img.cornerRadius = 20;
        img.preserveAspect = true;
        p.addChild("Count", {0, 150, 190, 40}).add<eng::Label>(std::to_string(4 + i), 36);
    }
    eng::View& grid = board.addChild("Grid", {60, 620, 960, 1300});
    auto& layout = grid.add<eng::GridLayout>();
    // Six cells of 160 add up to the grid's width of 960.
    layout.cellSize = {160, 160};
    layout.columns = 6;
    const char* slices[] = {"ша", "qu", "ÉL", "ёж", "ßa", "ÑO"};
    for (int i = 0; i < 58; ++i) {
        eng::View& tile = grid.addChild("Tile" + std::to_string(i));
        tile.add<eng::Image>(eng::Color{0.9f, 0.6f, 0.2f, 1}, 24);
        tile.add<eng::Button>();
        tile.addChild("Face", {8, 8, 144, 144}).add<eng::Image>(eng::Color::white(), 20);
        tile.addChild("Text", {0, 0, 160, 160}).add<eng::Label>(slices[i % 6], 70);
    }
}

void BM_SoftwareFrame200Views(benchmark::State& state) {
    std::string picture = photo();
    eng::sdl::OffscreenCanvas canvas(eng::sdl::OffscreenCanvas::fontIn(QUILLMERE_SOURCE_DIR "/assets"));
    eng::Runtime runtime({&canvas.renderer(), nullptr, &canvas.metrics(), nullptr});
    // The builder holds picture by reference and the runtime holds pointers into canvas, so both
    // are declared before the runtime and outlive it.
    runtime.registerScreen(0, [&](eng::View& root) { buildBoard(root, picture); });
    runtime.openScreen(0);
    runtime.step(1.0f / 60);  // first frame: pictures decoded, lines rendered
    runtime.step(1.0f / 60);
    for (auto _ : state) {
        runtime.step(1.0f / 60);
        benchmark::DoNotOptimize(canvas.pixel(540, 960));  // waits for the drawing to finish
    }
    state.counters["draw items"] = static_cast<double>(runtime.lastFrame().items.size());
}
BENCHMARK(BM_SoftwareFrame200Views)->Unit(benchmark::kMillisecond);

}  // namespace
