#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "data/GameSettings.h"
#include "data/ScreenIndex.h"
#include "engine/files/Files.h"
#include "engine/process/ProcessValues.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/sdl/Font.h"
#include "platform/sdl/FontFile.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/SdlLibrary.h"
#include "platform/sdl/SdlTextMetrics.h"
#include "screens/Screens.h"
#include "tests/support/TestEnvironment.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSeed = 7;
constexpr int kFrames = 30;
const std::string kAssets = QUILLMERE_SOURCE_DIR "/assets";

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// What `quillmere --headless --dump-tree` prints after `kFrames` frames of `screen`, on a
// data folder of its own, and its screenshot then.
std::string gameTree(int screen, const fs::path& data, const fs::path& shot) {
    std::string command = std::string("'") + QUILLMERE_EXE + "' --headless --assets '" + kAssets +
                          "' --data-dir '" + data.string() + "' --seed " + std::to_string(kSeed) +
                          " --frames " + std::to_string(kFrames) + " --screen " + std::to_string(screen) +
                          " --screenshot '" + shot.string() + "' --dump-tree 2>/dev/null";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
    EXPECT_EQ(pclose(pipe), 0) << command;
    return out;
}

// The same run in this process, on the tests' headless runner given the font's metrics.
std::string testTree(int screen, const fs::path& data, const fs::path& shot) {
    eng::ProcessValues::reset();  // as the game starts: no scripted SDK, nothing set yet
    fs::create_directories(data);
    eng::Files::setPersistentDataPath(data.string());
    eng::Resources::setRoot(kAssets);
    GameSettings::get().adsEnabled = true;
    eng::Random::seed(kSeed);

    eng::sdl::SdlLibrary sdl;
    eng::sdl::Font font(kAssets + "/" + eng::sdl::kFontFile);
    eng::sdl::SdlTextMetrics metrics(font);
    eng::HeadlessRunner runner({.metrics = &metrics});
    registerScreens(runner.runtime());
    runner.runtime().openScreen(screen);
    runner.stepFrames(kFrames);
    eng::sdl::OffscreenCanvas canvas(kAssets + "/" + eng::sdl::kFontFile);
    canvas.draw(runner.runtime());
    EXPECT_TRUE(canvas.savePng(shot.string()));
    return runner.runtime().dumpTree();
}

class HeadlessTree : public ::testing::TestWithParam<int> {
protected:
    TestEnvironment env;
    const fs::path dir_ = env.folder();
};

}  // namespace

// Every view's place and size (the tree), and every label's wrapping and shrinking (the
// picture), the same in a headless test as in the headless game.
TEST_P(HeadlessTree, TestAndGameLayTheScreenOutAlike) {
    const std::string game = gameTree(GetParam(), dir_ / "game", dir_ / "game.png");
    ASSERT_NE(game.find("Screen [active]"), std::string::npos) << game;
    EXPECT_EQ(testTree(GetParam(), dir_ / "test", dir_ / "test.png"), game);
    const std::string shot = slurp(dir_ / "game.png");
    ASSERT_FALSE(shot.empty());
    EXPECT_TRUE(slurp(dir_ / "test.png") == shot) << "the screenshots differ";
}

INSTANTIATE_TEST_SUITE_P(Screens, HeadlessTree,
                         ::testing::Values(ScreenIndex::Language, ScreenIndex::Board, ScreenIndex::Start),
                         [](const auto& info) {
                             std::string name(ScreenIndex::name(info.param));
                             std::erase(name, ' ');
                             return name;
                         });
