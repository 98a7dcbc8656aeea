// The game on a machine that does its worst: damaged saves, broken levels, a data folder it
// cannot write. It logs a clear line, keeps what was saved, and plays on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ads/sdk/OfflineAdvertisingSdk.h"
#include "board/MAINCreatorTiles.h"
#include "engine/log/Log.h"
#include "level/LevelAssets.h"
#include "tests/stress/GameFixture.h"
#include "tools/autoplay/Autoplay.h"

namespace fs = std::filesystem;

namespace {

class BadEnvironment : public GameFixture {
protected:
    // Plays from the current screen with the autoplay's moves for `seconds` of game time.
    void playFor(float seconds, Autoplay& guide) {
        for (float t = 0; t < seconds; t += runner->frameTime()) {
            for (auto& e : guide.suggest(runtime()).events) runner->input().queue.push_back(e);
            runner->stepFrames(1);
        }
    }
    void writeWordList(int level, int language, const std::string& bytes) {
        std::ofstream(folder() / "assets" / (LevelAssets::wordListPath(level, language) + ".txt"),
                      std::ios::binary | std::ios::trunc)
            << bytes;
    }
    static bool logged(const eng::LogCapture& log, const std::string& part) {
        for (const auto& line : log.lines())
            if (line.text.find(part) != std::string::npos) return true;
        return false;
    }
    static std::string dump(const eng::LogCapture& log) {
        std::string out;
        for (const auto& line : log.lines()) out += (line.level == eng::LogLevel::Error ? "E " : "D ") + line.text + "\n";
        return out;
    }
};

}  // namespace

// Each fault gets an error line that says where it is; the level still opens and the game
// goes on (back to the level screen, and on to the next level where the list allows it).
TEST_F(BadEnvironment, MalformedWordListsAreNamedInTheLogAndTheGamePlaysOn) {
    struct Bad {
        const char* what;
        std::string bytes;
        std::string logLine;  // a part of the error line expected
    };
    const std::string path = LevelAssets::wordListPath(0, 0);
    std::string garbage;
    for (int i = 0; i < 300; ++i) garbage += static_cast<char>((i * 37) % 256);
    const std::vector<Bad> cases = {
        {"bytes that are no text", garbage, "Word list " + path + ": entry 1 is not UTF-8 text"},
        {"a word in lower case", "CAT,DOG,cow,HEN,OWL,ELK,YAK,EMU,APE,BAT",
         "Word list " + path + ": entry 3 \"cow\" is not in upper case"},
        {"an empty entry", "CAT,DOG,,HEN,OWL,ELK,YAK,EMU,APE,BAT", "Word list " + path + ": entry 3 is empty"},
        {"a comma at the end", "CAT,DOG,COW,HEN,OWL,ELK,YAK,EMU,APE,BAT,", "Word list " + path + ": entry 11 is empty"},
        {"a word twice", "CAT,DOG,COW,HEN,OWL,CAT,YAK,EMU,APE,BAT", "Word list " + path + ": entry 6 \"CAT\" repeats entry 1"},
        {"too few words", "CAT,DOG,COW", "Level 0 has 3 words in \"en\"; it needs 10"},
        {"too many words", "CAT,DOG,COW,HEN,OWL,ELK,YAK,EMU,APE,BAT,RAT,ANT", "Level 0 has 12 words in \"en\"; it needs 10"},
        {"an empty file", "", "Word list is empty: " + path},
    };
    for (const auto& c : cases) {
        fs::remove_all(folder() / "data");
        eng::Files::setPersistentDataPath((folder() / "data").string());
        SaveValue s;
        s.languageCount = 0;
        s.ValueSave();
        writeWordList(0, 0, c.bytes);
        eng::LogCapture log;
        start(ScreenIndex::LevelSelection);
        Autoplay guide;
        playFor(10, guide);
        EXPECT_TRUE(logged(log, c.logLine)) << c.what << ": no line with '" << c.logLine << "' in\n" << dump(log);
        EXPECT_EQ(saved().coins >= 180, true) << c.what;
        // Still a game: the back key leads off the board and the level screen comes up.
        // A video the game put up meanwhile goes first: the player closes it once it may be.
        for (int i = 0; i < 30 * 60 && OfflineAdvertisingSdk::shared().videoShowing(); ++i)
            playFor(runner->frameTime(), guide);
        EXPECT_FALSE(OfflineAdvertisingSdk::shared().videoShowing()) << c.what;
        if (runtime().currentScreen() == ScreenIndex::Board) player->pressBack();
        player->stepSeconds(0.5f);
        EXPECT_EQ(runtime().currentScreen(), ScreenIndex::LevelSelection) << c.what;
    }
}

TEST_F(BadEnvironment, MissingOrTooFewPicturesAreNamedAndTheLevelStillPlays) {
    SaveValue s;
    s.languageCount = 0;
    s.ValueSave();
    const auto images = folder() / "assets" / LevelAssets::imageFolder(0);
    for (int i = 5; i < 10; ++i) fs::remove(images / (std::string(i < 10 ? "0" : "") + std::to_string(i) + "-thing.png"));
    fs::remove_all(folder() / "assets" / LevelAssets::imageFolder(1));
    eng::LogCapture log;
    start(ScreenIndex::LevelSelection);
    Autoplay guide;
    playFor(20, guide);
    EXPECT_TRUE(logged(log, "Level 0 has 5 pictures for 10 words")) << dump(log);
    EXPECT_TRUE(logged(log, "Picture folder not found: " + LevelAssets::imageFolder(1))) << dump(log);
    EXPECT_GE(saved().progress_ended_levels[0], 2) << "the levels without their pictures were still played through";
}

// The game starts on a save it cannot read: it says so, keeps the file aside untouched, and a
// new player's game begins (the language window), saved sound from then on.
TEST_F(BadEnvironment, ADamagedSaveAtStartIsKeptAsideAndANewGameBegins) {
    SaveValue good;
    good.languageCount = 2;
    good.progress_ended_levels[2] = 9;
    good.ValueSave();
    const std::string path = (folder() / "data" / "quillmere.brenholt").string();
    const std::string whole = *eng::Files::readAll(path);
    struct Damage {
        const char* what;
        std::string bytes;
        bool foreign = false;  // another record's class: no record, and by design no line at load
    };
    const std::vector<Damage> damages = {
        {"cut in half", whole.substr(0, whole.size() / 2), false},
        {"one byte flipped in the record's class name", [&] {
             std::string b = whole;
             b[b.find("SavesValuesData") + 3] ^= 0x20;
             return b;
         }(),
         true},
        {"zeros", std::string(whole.size(), '\0'), false},
        {"a text file", "coins=99999\n", false},
    };
    for (const auto& d : damages) {
        fs::remove_all(folder() / "data");
        fs::create_directories(folder() / "data");
        std::ofstream(path, std::ios::binary) << d.bytes;
        eng::LogCapture log;
        start();
        if (!d.foreign) {
            EXPECT_TRUE(logged(log, "save file is damaged")) << d.what << "\n" << dump(log);
        }
        // The first save keeps the damaged file aside before it writes the new game.
        player->tapLabel("English");
        player->stepSeconds(0.5f);
        EXPECT_EQ(runtime().currentScreen(), ScreenIndex::Start) << d.what;
        EXPECT_EQ(saved().languageCount, 0) << d.what << ": the new game is saved";
        std::string kept;
        for (auto& e : fs::directory_iterator(folder() / "data"))
            if (e.path().filename().string().find(".damaged-") != std::string::npos) kept = e.path().string();
        ASSERT_FALSE(kept.empty()) << d.what << ": the damaged file was not kept";
        EXPECT_EQ(*eng::Files::readAll(kept), d.bytes) << d.what;
        EXPECT_TRUE(logged(log, kept)) << d.what << ": the log names where it was kept";
    }
}
