/*
 * Feeds clip-event strings straight into LoadScene::invoke on a bare screen and checks whether the
 * operation was known, which screen is current a frame later and whether an error was logged. Each
 * case boots its own runtime, so a screen opened by one case is gone before the next.
 */
#include <string>

#include "MenuFixture.h"
#include "data/ScreenIndex.h"
#include "engine/log/Log.h"
#include "menus/LoadScene.h"

using LoadSceneTest = MenuFixture;

// Clip events reach the operations as "<operation>:<screen index>".
TEST_F(LoadSceneTest, OperationsByName) {
    const struct {
        const char* operation;
        bool known;
        int opens;  // -1: nothing opens
    } cases[] = {
        {"Loadingnext:3", true, ScreenIndex::Start},
        {"AdLoadingnext:1", true, ScreenIndex::LevelSelection},
        {"LoadingLangScene:0", true, ScreenIndex::Language},
        {"Loadingnext", false, -1},
        {"Reload:1", false, -1},
        {"Loadingnext:", true, -1},
        {"Loadingnext:1x", true, -1},
        {"Loadingnext:-1", true, -1},
        {"Loadingnext:99999999999", true, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        boot();
        runtime().registerScreen(9, [](eng::View& root) { root.addChild("Scene").add<LoadScene>(); });
        open(9);
        eng::LogCapture log;
        auto& load = *view("Scene").get<LoadScene>();
        EXPECT_EQ(load.invoke(c.operation), c.known);
        runner->stepFrames(1);
        EXPECT_EQ(screen(), c.opens < 0 ? 9 : c.opens);
        // A known operation with an unusable index still returns true: "Loadingnext:1x" stays on
        // screen 9 and logs one error, while "Reload:1" returns false and logs none.
        const bool malformed = c.known && c.opens < 0;
        EXPECT_EQ(log.count(eng::LogLevel::Error, std::string("LoadScene: \"") + c.operation +
                                                      "\" names no screen index"),
                  malformed ? 1 : 0);
    }
}
