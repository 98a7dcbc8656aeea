#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ads/sdk/ScriptedAdvertisingSdk.h"
#include "board/CreateImageTile.h"
#include "board/MAINCreatorTiles.h"
#include "board/PrefabComponentTiles.h"
#include "data/LangList.h"
#include "engine/components/Label.h"
#include "engine/components/ScrollArea.h"
#include "engine/files/Files.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "engine/screen/Runtime.h"
#include "menus/LevelBulding.h"
#include "menus/PlayScene.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "save/SaveValue.h"
#include "data/ScreenIndex.h"
#include "screens/Screens.h"
#include "tests/support/GridAtRest.h"
#include "tests/support/TestEnvironment.h"
#include "ui/Click.h"

// The board drawn offscreen in the real font, on a canvas of a given width (1080 is one
// pixel per design unit, 540 the window's default), for tests that judge the drawn pixels.
class BoardLookFixture : public ::testing::Test {
protected:
    void start(int canvasWidth, const std::string& assets = QUILLMERE_SOURCE_DIR "/assets") {
        eng::Resources::setRoot(assets);
        eng::Random::seed(5);  // fixed draws: the pictures judged are the same every run
        SaveValue().ValueSave();
        canvas = std::make_unique<eng::sdl::OffscreenCanvas>(
            eng::sdl::OffscreenCanvas::fontIn(QUILLMERE_SOURCE_DIR "/assets"), canvasWidth, canvasWidth * 16 / 9);
        runtime = std::make_unique<eng::Runtime>(eng::Backends{nullptr, nullptr, &canvas->metrics(), nullptr});
        runtime->registerScreen(ScreenIndex::Board, buildBoardScreen);
    }
    void TearDown() override {
        runtime.reset();
        canvas.reset();
    }

    // Opens the board on `level` with tiles of `size` (0 standard, 1 big), rules closed.
    void open(int level, int size) {
        PlayScene::sizeTiles = size;
        LevelBulding::indexT = level;
        LevelBulding::translateTextLevel = "level " + std::to_string(level + 1);
        runtime->openScreen(ScreenIndex::Board);
        steps(40);
        if (auto* rules = runtime->root().findPath("Board/reglamentwindow")) rules->setActive(false);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) runtime->step(1.0f / 60);
    }
    MAINCreatorTiles& board() { return *runtime->root().find("Board")->get<MAINCreatorTiles>(); }
    std::vector<PrefabComponentTiles*> letterTiles() {
        std::vector<PrefabComponentTiles*> out;
        for (auto* t : board().TilesContainer)
            if (t->view().name().rfind("Tile", 0) == 0) out.push_back(t);
        return out;
    }
    // Taps the tile where a player sees it, and lets its press clip finish.
    void tap(PrefabComponentTiles& tile) {
        board().scroll->get<eng::ScrollArea>()->offset = 0;
        runtime->layout();
        ASSERT_EQ(runtime->tapAt(tile.view().screenRect().centre()), &tile.view()) << tile.view().name();
        steps(30);
    }
    // Waits for the grid to stop moving, scrolls the tile into view when it is not, then taps
    // its centre.
    void tapInView(PrefabComponentTiles& tile) {
        runtime->layout();
        auto& grid = *board().scroll;
        for (int i = 0; i < 60 && gridMoving(grid); ++i) steps(1);
        auto& area = *grid.get<eng::ScrollArea>();
        const eng::Rect r = tile.view().rect;
        if (r.y < area.offset || r.y + r.h > area.offset + grid.rect.h) area.offset = r.y - 20;
        runtime->layout();
        ASSERT_EQ(runtime->tapAt(tile.view().screenRect().centre()), &tile.view()) << tile.view().name();
        steps(1);
    }
    void shoot(const std::string& name) { shootAs("look-" + name); }
    // Draws the frame to <build>/screenshots/<file>.png.
    void shootAs(const std::string& file) {
        canvas->draw(*runtime);
        std::string error;
        ASSERT_TRUE(canvas->savePng(QUILLMERE_BINARY_DIR "/screenshots/" + file + ".png", &error)) << error;
    }

    // Canvas pixels per design unit.
    float scale() const { return canvas->width() / eng::kDesignWidth; }
    struct Box {
        int x0, y0, x1, y1;
    };
    Box pixelsOf(eng::Rect r, float margin = 0) const {
        const float k = scale();
        return {static_cast<int>((r.x - margin) * k), static_cast<int>((r.y - margin) * k),
                static_cast<int>((r.x + r.w + margin) * k) + 1, static_cast<int>((r.y + r.h + margin) * k) + 1};
    }
    std::vector<eng::sdl::Pixel> grab(Box b) {
        std::vector<eng::sdl::Pixel> out;
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x) out.push_back(canvas->pixel(x, y));
        return out;
    }

    TestEnvironment env;
    ScriptedAdvertisingSdk& ads = env.ads;
    std::unique_ptr<eng::sdl::OffscreenCanvas> canvas;
    std::unique_ptr<eng::Runtime> runtime;
};
