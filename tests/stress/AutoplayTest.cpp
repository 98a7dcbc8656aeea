/*
 * Plays the game through from several prepared saves, with the autoplay choosing all the input,
 * and compares the save left behind with sums worked out from the level tables. Each run goes
 * through play(), which builds its own runtime instead of using the fixture's start(). The
 * autoplay and the frame count are members, so a test sets up the autoplay before play() and reads
 * both afterwards. A second test plants a word that cannot be spelled and checks how the run gives
 * up.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "data/ScreenIndex.h"
#include "data/TranslateVariableText.h"
#include "engine/links/Links.h"
#include "engine/log/Log.h"
#include "engine/screen/Runtime.h"
#include "level/LevelAssets.h"
#include "save/SaveValue.h"
#include "screens/Screens.h"
#include "tests/stress/GameFixture.h"
#include "tools/autoplay/Autoplay.h"

namespace {

using T = TranslateVariableText;

class AutoplayRun : public GameFixture {
protected:
    // Runs the game from the language screen with the autoplay as its only input.
    Autoplay::State play(long maxFrames = 200000) {
        Monkey::resetProcessState();
        eng::RecordingLinkOpener links;
        eng::Links::setOpener(&links);
        {
            // The inner block destroys the runtime while the recording opener is still installed.
            // The opener is a local, so it is unset before play() returns and no pointer to it is
            // left behind.
            eng::Runtime rt(eng::Backends{nullptr, &autoplay, nullptr, nullptr});
            registerScreens(rt);
            rt.openScreen(ScreenIndex::Language);
            // The limit ends a run that never quits: 200000 frames of 1/60 s are about 55 minutes
            // of game time.
            for (frames = 0; frames < maxFrames && !rt.quitRequested(); ++frames) rt.step(1.0f / 60);
        }
        eng::Links::setOpener(nullptr);
        return autoplay.state();
    }
    // Counts every word from fromLevel on, even those already solved in fromLevel; the caller
    // takes these off.
    int coinsFor(int fromLevel) const {
        int coins = 0;
        for (int level = fromLevel; level < T::kLevels; ++level)
            coins += T::getCoinc[static_cast<size_t>(level)] * T::wordsInLevel[static_cast<size_t>(level)];
        return coins;
    }

    Autoplay autoplay;
    long frames = 0;
};

struct Start {
    const char* what;
    // Null means that no save file is written at all.
    std::function<void(SaveValue&)> setUp;  // the save before the game starts
    int language;                           // the language then played
    int fromLevel;
    int solvedBefore;  // words of that level solved before
};

}  // namespace

TEST_F(AutoplayRun, PlaysEveryRemainingLevelFromWhateverTheSaveHolds) {
    const std::vector<Start> starts = {
        {"an empty data folder", nullptr, 0, 0, 0},
        {"a language chosen, far on, a level half done, big tiles",
         [](SaveValue& s) {
             s.languageCount = 3;
             s.sizeTiles = 1;
             s.progress_ended_levels[3] = 46;
             s.indexSolvedWords[3] = {4, 0, 7};
             // Progress in a language that is not played, so that the loop at the end has
             // something other than a default to find unchanged.
             s.progress_ended_levels[1] = 12;
         },
         3, 46, 3},
        {"progress kept while no language is chosen",
         [](SaveValue& s) {
             s.languageCount = -1;
             s.progress_ended_levels[0] = 48;
         },
         0, 48, 0},
    };
    for (const auto& start : starts) {
        std::filesystem::remove_all(folder() / "data");
        eng::Files::setPersistentDataPath((folder() / "data").string());
        SaveValue before;
        if (start.setUp) {
            start.setUp(before);
            before.ValueSave();
        }
        autoplay = Autoplay();
        ASSERT_EQ(play(), Autoplay::State::Finished) << start.what << ": " << autoplay.reason();
        SaveValue after = saved();
        EXPECT_EQ(after.progress_ended_levels[static_cast<size_t>(start.language)], T::kLevels) << start.what;
        EXPECT_EQ(after.languageCount, start.language) << start.what;
        // In the second start, words 4, 0 and 7 of level 46 were paid for earlier, so three times
        // that level's rate comes off the sum.
        const int words = coinsFor(start.fromLevel) -
                          start.solvedBefore * T::getCoinc[static_cast<size_t>(start.fromLevel)];
        EXPECT_EQ(after.coins, before.coins + words) << start.what << ": every word pays once, no hint is bought";
        EXPECT_EQ(autoplay.levelsCompleted(), T::kLevels - start.fromLevel) << start.what;
        for (int lang = 0; lang < T::kLanguages; ++lang) {
            if (lang == start.language) continue;
            EXPECT_EQ(after.progress_ended_levels[static_cast<size_t>(lang)],
                      before.progress_ended_levels[static_cast<size_t>(lang)])
                << start.what << ": language " << lang << " was not played";
        }
    }
}

TEST_F(AutoplayRun, GivesUpOnALevelItCannotSpellAndSaysWhere) {
    // A lower-case word never matches the upper-case slices.
    std::ofstream(folder() / "assets" / (LevelAssets::wordListPath(0, 0) + ".txt"))
        << "CAT,DOG,Cow,HEN,OWL,ELK,YAK,EMU,APE,BAT";
    // Nine of the ten words can be spelled, so the run gets to 9 solved words and then waits out
    // these 5 seconds.
    autoplay = Autoplay(Autoplay::Options{.stuckSeconds = 5});
    eng::LogCapture log;
    EXPECT_EQ(play(), Autoplay::State::Stuck);
    EXPECT_NE(autoplay.reason().find("board"), std::string::npos) << autoplay.reason();
    bool logged = false;
    for (const auto& line : log.lines())
        logged |= line.level == eng::LogLevel::Error &&
                  line.text.rfind("autoplay: nothing moved on for 5 s on screen board", 0) == 0;
    EXPECT_TRUE(logged) << "the error log says where it gave up";
    EXPECT_EQ(autoplay.wordsSolved(), 9);
    // 1800 frames are 30 s of game time.
    EXPECT_LT(frames, 60 * 30) << "it gave up long after the last word it could spell";
}
