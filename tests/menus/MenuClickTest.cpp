#include <functional>
#include <string>

#include "MenuFixture.h"
#include "data/ScreenIndex.h"

// The language and level buttons click with sound on; with sound off they make no sound and
// a click still playing from before is stopped.
class MenuClicks : public MenuFixture {
public:
    using MenuFixture::player;

protected:
    int clicks() { return runner->sound().timesPlayed("click.wav"); }
};

namespace {

struct MenuTap {
    const char* name;
    int screen;
    int languageCount;  // -1: the language window asks
    std::function<void(MenuClicks&)> tap;
};
void PrintTo(const MenuTap& t, std::ostream* os) { *os << t.name; }

const MenuTap kMenuTaps[] = {
    {"LanguageButton", ScreenIndex::Language, -1, [](auto& t) { t.player->tapLabel("Deutsch"); }},
    {"OpenLevelButton", ScreenIndex::LevelSelection, 0, [](auto& t) { t.player->tapLabel("level 4"); }},
};

class MenuTapClicks : public MenuClicks, public ::testing::WithParamInterface<MenuTap> {};

}  // namespace

TEST_P(MenuTapClicks, WithSoundOnAndStopsWithSoundOff) {
    const MenuTap& c = GetParam();
    SaveValue s;
    s.languageCount = c.languageCount;
    s.progress_ended_levels[0] = 3;
    writeSave(s);
    open(c.screen);
    int before = clicks();
    c.tap(*this);
    EXPECT_EQ(clicks(), before + 1) << "sound on";

    // Sound turned off, the screen opened again.
    s.sound = false;
    writeSave(s);
    LangList::translate = 0;
    open(c.screen);
    before = clicks();
    const int stops = runner->sound().stops;
    c.tap(*this);
    EXPECT_EQ(clicks(), before) << "sound off";
    EXPECT_EQ(runner->sound().stops, stops + 1) << "the click from before is stopped";
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuTapClicks, ::testing::ValuesIn(kMenuTaps),
                         [](const auto& info) { return std::string(info.param.name); });
