// The tests' one reset: every value a test may leave behind is back as a new process has it,
// and a restart of the game alone leaves the program's setup as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "ads/sdk/OfflineAdvertisingSdk.h"
#include "ads/sdk/ScriptedAdvertisingSdk.h"
#include "board/CreateImageTile.h"
#include "board/MAINCreatorTiles.h"
#include "data/GameSettings.h"
#include "data/LangList.h"
#include "data/PlayerChoices.h"
#include "data/TranslateVariableText.h"
#include "engine/files/Files.h"
#include "engine/links/Links.h"
#include "engine/log/Log.h"
#include "engine/process/ProcessValues.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "engine/view/TreeRevision.h"
#include "level/LevelAssets.h"
#include "screens/AdOverlay.h"
#include "tests/support/TestEnvironment.h"
#include "ui/Click.h"

namespace {

// One row of the tables below. A change has to leave its value in a state where asNew is false.
// The tests check this before or after the reset, since a row that changed nothing would pass even
// if the reset did nothing.
struct Value {
    const char* name;
    std::function<void()> change;   // as a test (or the game) might leave it
    std::function<bool()> asNew;    // as a new process has it
};

// The rows hand out the addresses of these three objects, so they live as long as the program. A
// restart leaves the SDK and the link opener installed until the fixture's environment is taken
// down, after a test body's locals are gone.
ScriptedAdvertisingSdk scripted;
eng::RecordingLinkOpener opener;
AdOverlay look;

// Values of the game itself, put back by reset() and by resetPlay() alike. Which table a row
// stands in decides what the restart test expects of it.
const Value kGameValues[] = {
    {"language", [] { LangList::translate = 5; }, [] { return LangList::translate == 0; }},
    {"level", [] { PlayerChoices::indexT = 7; }, [] { return PlayerChoices::indexT == 0; }},
    {"level title", [] { PlayerChoices::translateTextLevel = "level 8"; },
     [] { return PlayerChoices::translateTextLevel.empty(); }},
    {"tile size", [] { PlayerChoices::sizeTiles = 0; }, [] { return PlayerChoices::sizeTiles == 1; }},
    {"photo shown", [] { CreateImageTile::imIndex = 3; }, [] { return CreateImageTile::imIndex == -1; }},
    {"highlight colour", [] { MAINCreatorTiles::colorIndex = 4; }, [] { return MAINCreatorTiles::colorIndex == 0; }},
    {"sound", [] { Click::souStatus = true; }, [] { return !Click::souStatus; }},
    {"praise rows", [] { TranslateVariableText::m_bravoText[2] = {"Браво"}; },
     [] { return TranslateVariableText::m_bravoText[2].empty(); }},
    {"hint rows", [] { TranslateVariableText::m_hbSmallText[0] = {"a", "b", "c"}; },
     [] { return TranslateVariableText::m_hbSmallText[0].empty(); }},
    {"tree counters", [] { eng::TreeRevision::shape = 99; }, [] { return eng::TreeRevision::shape == 0; }},
    {"offline SDK", [] { OfflineAdvertisingSdk::shared().setPresenter(&look); },
     [] { return OfflineAdvertisingSdk::shared().presenter() == nullptr; }},
};

// Values the program sets up before play: reset() puts them back, resetPlay() must not. The
// expected states are a new process's, not the environment's, which has already installed its own
// resource root and scripted SDK.
const Value kSetupValues[] = {
    {"settings", [] { GameSettings::get().adsEnabled = false; }, [] { return GameSettings::get().adsEnabled; }},
    {"advertising SDK", [] { AdvertisingSdk::setCurrent(&scripted); },
     [] { return &AdvertisingSdk::current() == &OfflineAdvertisingSdk::shared(); }},
    {"resource root", [] { eng::Resources::setRoot("/elsewhere"); }, [] { return eng::Resources::root() == "assets"; }},
    {"level folder", [] { LevelAssets::setFolder("other"); }, [] { return LevelAssets::folder() == "levels"; }},
    {"link opener", [] { eng::Links::setOpener(&opener); }, [] { return eng::Links::opener() == nullptr; }},
};

// A template because the two tables are arrays of different lengths.
template <class A, class B, class F>
void forEach(const A& a, const B& b, F f) {
    for (const auto& v : a) f(v);
    for (const auto& v : b) f(v);
}

class ProcessValuesTest : public ::testing::Test {
protected:
    // Its destructor resets the process again, which clears what the restart test leaves changed.
    TestEnvironment env;
};

TEST_F(ProcessValuesTest, AResetPutsEveryValueBackAsANewProcessHasIt) {
    forEach(kGameValues, kSetupValues, [](const Value& v) { v.change(); });
    // A pass of its own after all the changes, so a change that undoes an earlier row's shows
    // here.
    forEach(kGameValues, kSetupValues, [](const Value& v) { EXPECT_FALSE(v.asNew()) << v.name << " did not change"; });
    eng::ProcessValues::reset();
    forEach(kGameValues, kSetupValues, [](const Value& v) { EXPECT_TRUE(v.asNew()) << v.name; });
}

TEST_F(ProcessValuesTest, ARestartOfTheGameAloneKeepsTheProgramsSetup) {
    forEach(kGameValues, kSetupValues, [](const Value& v) { v.change(); });
    eng::Random::seed(3);
    const uint64_t first = eng::Random::next();
    // Seeding with 3 again and drawing twice gives the second number of the same sequence.
    eng::Random::seed(3);
    eng::Random::next();
    const uint64_t second = eng::Random::next();
    // Leaves the generator one draw past seed 3. If the restart seeded it with 3 again, the next
    // draw would be first instead of second; the last check makes sure the two differ.
    eng::Random::seed(3);
    eng::Random::next();
    // Called directly, because the environment's restartProcess() also seeds the generator again.
    eng::ProcessValues::resetPlay();
    for (const auto& v : kGameValues) EXPECT_TRUE(v.asNew()) << v.name;
    for (const auto& v : kSetupValues) EXPECT_FALSE(v.asNew()) << v.name << " was put back";
    EXPECT_EQ(eng::Random::next(), second) << "the generator goes on where it was";
    EXPECT_NE(first, second);
}

TEST_F(ProcessValuesTest, TheDataFolderIsWorkedOutAgainFromTheEnvironment) {
    const std::string home = (env / "home").string();
    const char* before = std::getenv("XDG_DATA_HOME");
    // A copy, since setting the variable may invalidate the pointer getenv returned. Afterwards
    // the pointer only tells whether the variable was set at all, so an empty one is not mistaken
    // for an unset one.
    const std::string saved = before ? before : "";
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    // The environment has set a data folder outright; the reset drops it, so the path comes from
    // the variable again.
    eng::ProcessValues::reset();
    // An EXPECT rather than an ASSERT, so that the variable is restored even when this fails.
    EXPECT_EQ(eng::Files::persistentDataPath(), home + "/quillmere");
    if (before)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

// Sinks the program installed go, as a new process has none; a test's capture keeps
// listening; a fault told once is told again.
TEST_F(ProcessValuesTest, TheLogForgetsItsSinksAndRepeatsButNotALiveCapture) {
    int heard = 0;
    // The sink refers to a local, so the reset below must remove it before the test ends.
    eng::Log::addSink([&](const eng::LogLine&) { ++heard; });
    eng::Log::errorOnce("disk", "the disk is full");
    eng::Log::errorOnce("disk", "the disk is full");
    EXPECT_EQ(env.log.count(eng::LogLevel::Error, "the disk is full"), 1);
    EXPECT_EQ(heard, 1);
    eng::ProcessValues::reset();
    eng::Log::errorOnce("disk", "the disk is full");
    // One line from before the reset and one from after it: the key "disk" counts as new again,
    // and the capture still listens.
    EXPECT_EQ(env.log.count(eng::LogLevel::Error, "the disk is full"), 2);
    EXPECT_EQ(heard, 1) << "a sink from before the reset still hears";
}

}  // namespace
