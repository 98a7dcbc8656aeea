/*
 * Plays one level of the real board with the offline SDK and saves three pictures: the banner with
 * the reward button, a rewarded video running, and the board after the coins are paid. SetUp
 * writes the level's files, the saved coins and the ad timings first, since the board is opened at
 * its end and starts from them. The test then moves the clock in frames of a sixtieth of a second,
 * and shoot() both saves a picture and checks that its texts fit.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ads/AdsManager.h"
#include "ads/sdk/OfflineAdvertisingSdk.h"
#include "board/MAINCreatorTiles.h"
#include "data/GameSettings.h"
#include "data/LangList.h"
#include "data/ScreenIndex.h"
#include "engine/components/Label.h"
#include "engine/files/Files.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "level/LevelAssets.h"
#include "menus/LevelBulding.h"
#include "menus/PlayScene.h"
#include "platform/headless/Headless.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/TextInk.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TextFitCheck.h"
#include "platform/sdl/SdlLibrary.h"
#include "save/SaveValue.h"
#include "screens/AdOverlay.h"
#include "screens/Screens.h"

namespace {

const std::string kShots = QUILLMERE_BINARY_DIR "/shots/ads/";

// The real board with the offline SDK and its house ads, drawn offscreen: the banner and the
// reward button on a level, then a rewarded video watched to its end.
class AdsBoardShots : public ::testing::Test {
protected:
    void SetUp() override {
        // Only the shared folders are links into the source tree; the levels folder belongs to the
        // test, so writeLevel never writes among the real assets.
        for (const char* shipped : {"fonts", "ui", "sounds"})
            std::filesystem::create_directory_symlink(QUILLMERE_SOURCE_DIR "/assets/" + std::string(shipped),
                                                      env.assets() / shipped);
        writeLevel(1, "HOUSE,TREE,CAT,DOG,SUN,MOON,STAR,FISH,BIRD,APPLE");
        eng::Random::seed(5);  // fixed draws: the same pictures every run
        PlayScene::sizeTiles = 0;
        LevelBulding::indexT = 1;
        LevelBulding::translateTextLevel = "level 2";
        // The rewarded video is ready at 5 s, well before the ad manager's single check at 15 s;
        // ready any later than that, the button would stay hidden.
        auto& s = GameSettings::get();
        s.bannerReadyDelay = 1;
        s.rewardedReadyDelay = 5;
        s.rewardedAdSeconds = 6;
        s.adsEnabled = true;
        // Saved before the board opens, as the base of the balance checked at the end: 240 + 10 =
        // 250.
        SaveValue save;
        save.coins = 240;
        save.ValueSave();

        sdk.setPresenter(&look);
        AdvertisingSdk::setCurrent(&sdk);
        canvas = std::make_unique<eng::sdl::OffscreenCanvas>(
            eng::sdl::OffscreenCanvas::fontIn(QUILLMERE_SOURCE_DIR "/assets"));
        runtime = std::make_unique<eng::Runtime>(
            eng::Backends{nullptr, nullptr, &canvas->metrics(), &sound});
        runtime->registerScreen(ScreenIndex::Board, buildBoardScreen);
        runtime->openScreen(ScreenIndex::Board);
    }
    // The runtime goes first because it was given a pointer to the canvas's metrics.
    void TearDown() override {
        runtime.reset();
        canvas.reset();
    }

    // Writes the English word list and one plain picture for each word. The count is the commas
    // plus one, so ten words with nine commas give 00.png to 09.png.
    void writeLevel(int level, const std::string& words) {
        auto folder = env.assets() / LevelAssets::levelFolder(level);
        std::filesystem::create_directories(folder / "text");
        std::filesystem::create_directories(folder / "image");
        std::ofstream(folder / "text" / "en.txt") << words;
        const int count = static_cast<int>(std::count(words.begin(), words.end(), ',')) + 1;
        eng::sdl::SdlLibrary sdl;
        for (int i = 0; i < count; ++i) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
            // Each picture gets its own shade: the first is (90, 160, 220), the tenth (225, 160,
            // 112). Red reaches 255 at the twelfth picture, so the formula serves lists of up to
            // twelve words.
            SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 90 + 15 * i, 160, 220 - 12 * i, 255));
            char file[16];
            std::snprintf(file, sizeof file, "%02d.png", i);
            IMG_SavePNG(s, (folder / "image" / file).string().c_str());
            SDL_FreeSurface(s);
        }
    }
    void stepSeconds(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) runtime->step(1.0f / 60);
    }
    // A failed save leaves this helper only: the fit check is skipped and the calling test goes
    // on.
    void shoot(const std::string& name) {
        canvas->draw(*runtime);
        std::string error;
        ASSERT_TRUE(canvas->savePng(kShots + name + ".png", &error)) << error;
        expectTextsFit(runtime->buildDrawList(), canvas->ink(), name);
    }
    eng::View* find(const std::string& path) { return runtime->findView(path); }

    TestEnvironment env;
    OfflineAdvertisingSdk sdk;
    AdOverlay look;
    eng::RecordingSoundOutput sound;
    std::unique_ptr<eng::sdl::OffscreenCanvas> canvas;
    std::unique_ptr<eng::Runtime> runtime;
};

TEST_F(AdsBoardShots, BannerAndRewardButtonThenARewardedVideo) {
    // Just past the manager's check at 15 s, which is what brings the reward button up.
    stepSeconds(15.3f);
    ASSERT_TRUE(sdk.bannerVisible());
    eng::View* reward = find("Board/BottomBar/RewardButton");
    ASSERT_NE(reward, nullptr);
    ASSERT_TRUE(reward->activeInHierarchy());
    // The board keeps the banner's strip free.
    const eng::Rect bar = find("Board/BottomBar")->screenRect();
    // The banner hangs in the overlay layer, outside the screen's own tree, so it is looked up
    // from overlayRoot(). Y grows downwards: the bar's bottom edge must not pass the banner's top.
    const eng::Rect banner = runtime->overlayRoot().findPath("HouseAds/AdBanner")->screenRect();
    EXPECT_LE(bar.y + bar.h, banner.y);
    shoot("board-banner");

    // tapAt returns the view that took the tap, so this also proves that nothing covers the
    // button.
    ASSERT_EQ(runtime->tapAt(reward->screenRect().centre()), reward);
    stepSeconds(2);
    ASSERT_TRUE(sdk.videoShowing());
    EXPECT_TRUE(sound.paused);
    shoot("board-rewarded");

    // With the 2 s above this makes 6.2 s, just over the video's 6 s.
    stepSeconds(4.2f);
    EXPECT_FALSE(sdk.videoShowing());
    EXPECT_EQ(runtime->root().find("Board")->get<MAINCreatorTiles>()->CoinsCount->text, "250");
    // A paid reward hides the button for 10 s, so it is still away here.
    EXPECT_FALSE(reward->activeSelf());
    shoot("board-after-reward");
}

}  // namespace
