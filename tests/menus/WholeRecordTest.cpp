#include <functional>
#include <string>

#include "MenuFixture.h"
#include "data/ScreenIndex.h"
#include "tests/save/RecordDiff.h"

// Every menu action that writes the save, started from a player well into the game (English,
// 12 levels done, sound off, big tiles): the file afterwards is the starting record with
// exactly that action's change.
class WholeRecordInTheMenus : public MenuFixture {
public:
    using MenuFixture::player;
    using MenuFixture::runner;
};

namespace {

struct MenuWrite {
    const char* name;
    int screen;
    std::function<void(WholeRecordInTheMenus&)> act;
    std::function<void(SaveValue&)> change;  // the documented change, written out by hand
};
// Test names and failure messages show the case by its name.
void PrintTo(const MenuWrite& w, std::ostream* os) { *os << w.name; }

void clearEnglish(SaveValue& s) {
    s.progress_ended_levels[0] = 0;
    s.indexSolvedWords[0].clear();
    s.indexTakeHintSmall[0].clear();
    s.iTHS[0].clear();
    s.indexTakeHint[0].clear();
    s.falseName[0].clear();
}

void standardTilesWithSound(SaveValue& s) {
    s.sizeTiles = 0;
    s.sound = true;
}

const MenuWrite kMenuWrites[] = {
    {"ProgressReset", ScreenIndex::LevelSelection,
     [](auto& t) {
         t.player->tap("ResetButton");
         t.player->tap("ResetWindow/Card/Body/OkButton");
     },
     clearEnglish},
    {"SoundSwitch", ScreenIndex::Start, [](auto& t) { t.player->tap("SoundSwitch"); },
     [](SaveValue& s) { s.sound = true; }},
    {"StandardTiles", ScreenIndex::Start, [](auto& t) { t.player->tap("SmallTiles"); },
     [](SaveValue& s) { s.sizeTiles = 0; }},
    // Two switches on one screen, in either order: each writes over what the other saved.
    {"StandardTilesThenSound", ScreenIndex::Start, [](auto& t) { t.player->tap("SmallTiles"), t.player->tap("SoundSwitch"); },
     standardTilesWithSound},
    {"SoundThenStandardTiles", ScreenIndex::Start, [](auto& t) { t.player->tap("SoundSwitch"), t.player->tap("SmallTiles"); },
     standardTilesWithSound},
    {"LanguageChosenAgain", ScreenIndex::Start,
     [](auto& t) {
         t.player->tapLabel("language");
         t.runner->stepFrames(2);
         t.player->tapLabel("Deutsch");
     },
     [](SaveValue& s) { s.languageCount = 5; }},
};

class MenuWrites : public WholeRecordInTheMenus, public ::testing::WithParamInterface<MenuWrite> {};

}  // namespace

TEST_P(MenuWrites, ChangeOnlyWhatTheActionDocuments) {
    const SaveValue start = richRecord();
    writeSave(start);
    open(GetParam().screen);
    ASSERT_TRUE(sameRecord(start, saved())) << "opening the screen changed the record";

    GetParam().act(*this);
    SaveValue want = start;
    GetParam().change(want);
    EXPECT_TRUE(sameRecord(want, saved()));
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuWrites, ::testing::ValuesIn(kMenuWrites),
                         [](const auto& info) { return std::string(info.param.name); });
