// The built game as a process, on a machine that does its worst: a data folder it cannot
// write, pictures it cannot decode, command lines meant to hurt, levels it cannot finish.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/resources/Resources.h"
#include "level/LevelAssets.h"
#include "save/SaveCodec.h"
#include "save/SaveValue.h"
#include "save/SavesValuesData.h"
#include "tests/stress/GeneratedLevels.h"
#include "tests/stress/Process.h"
#include "tests/stress/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// The game and a small assets folder (generated levels, the real font and sounds) in a
// scratch folder that any user may read, so the game can also run as another user.
class GameProcess : public ::testing::Test {
protected:
    GameProcess() {
        fs::permissions(scratch_.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                             fs::perms::others_read | fs::perms::others_exec);
        fs::create_directories(scratch_ / "bin");
        fs::copy_file(QUILLMERE_EXE, scratch_ / "bin" / "quillmere");
        GeneratedLevels::write(assets());
        for (const char* part : {"fonts", "sounds", "ui"})
            fs::copy(fs::path(QUILLMERE_SOURCE_DIR) / "assets" / part, assets() / part, fs::copy_options::recursive);
        fs::create_directories(data());
        // So that LevelAssets names the paths the game will use.
        eng::Resources::setRoot(assets().string());
    }

    fs::path assets() const { return scratch_ / "assets"; }
    fs::path data() const { return scratch_ / "data"; }
    fs::path savePath() const { return data() / "quillmere.brenholt"; }

    Process game(std::vector<std::string> args, std::optional<uid_t> asUser = std::nullopt) {
        args.insert(args.begin(), {(scratch_ / "bin" / "quillmere").string(), "--assets", assets().string(),
                                   "--data-dir", data().string(), "--seed", "4"});
        return Process::run(args, scratch_.path(), asUser);
    }
    void save(const SaveValue& s) {
        std::ofstream(savePath(), std::ios::binary | std::ios::trunc) << SaveCodec::encode(SavesValuesData(s));
    }

    TempFolder scratch_;
};

}  // namespace

// Tests run as root, for whom no permission bit stops a write: the game then runs as the
// unprivileged user 65534 in a folder owned by root. Anyone else meets a folder without
// write permission.
TEST_F(GameProcess, AnUnwritableDataFolderIsLoggedAndNothingSavedIsLost) {
    SaveValue s;
    s.languageCount = 0;
    s.progress_ended_levels[0] = 3;
    s.indexSolvedWords[0] = {1};
    s.coins = 777;
    save(s);
    const std::string before = Process::slurp(savePath());
    std::optional<uid_t> user;
    if (::geteuid() == 0)
        user = 65534;
    else
        fs::permissions(data(), fs::perms::owner_read | fs::perms::owner_exec);

    Process p = game({"--headless", "--autoplay", "--frames", "3000"}, user);
    fs::permissions(data(), fs::perms::owner_all);
    // It played on (words were solved and could not be kept), then stopped at the frame limit.
    EXPECT_EQ(p.status, 1) << p.err;
    EXPECT_NE(p.err.find("Филе сохранений не найден"), std::string::npos) << p.err;
    EXPECT_NE(p.err.find("autoplay: stopped before every level was complete"), std::string::npos) << p.err;
    EXPECT_EQ(Process::slurp(savePath()), before) << "the save file changed";
    for (auto& e : fs::directory_iterator(data()))
        EXPECT_EQ(e.path().filename(), "quillmere.brenholt") << "something was left in the folder";
}

TEST_F(GameProcess, PicturesThatCannotBeDecodedAreNamedAndTheBoardIsStillDrawn) {
    // The generated pictures are empty files.
    const fs::path shot = scratch_ / "board.png";
    Process p = game({"--headless", "--screen", "2", "--frames", "30", "--screenshot", shot.string()});
    EXPECT_EQ(p.status, 0) << p.err;
    // Those of the tiles in sight, by their full path.
    const std::string folder = (assets() / LevelAssets::imageFolder(0)).string() + "/";
    EXPECT_NE(p.err.find("cannot load the picture " + folder), std::string::npos) << p.err;
    EXPECT_EQ(Process::slurp(shot).substr(0, 8), "\x89PNG\r\n\x1a\n");
}

TEST_F(GameProcess, HostileCommandLinesGetAClearRefusal) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;  // a part of what standard error must say
    };
    const std::string file = (scratch_ / "bin" / "quillmere").string();
    const std::vector<Case> cases = {
        {{"--headless", "--frames", "1", "--data-dir", file}, 1, file},
        {{"--headless", "--frames", "1", "--data-dir", file + "/inside"}, 1, file + "/inside"},
        {{"--headless", "--frames", "1", "--assets", file}, 1, file},
        {{"--frames", "1\n--screen"}, 2, "'1\\x0a--screen'"},
        {{"\x1b]0;owned\x07"}, 2, "'\\x1b]0;owned\\x07'"},
        {{"--seed", "\xff\xfe"}, 2, "--seed needs a whole number"},
        {{"--headless", "--screen", "4294967298"}, 2, "--screen needs a screen number from 0 to 4"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {(scratch_ / "bin" / "quillmere").string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        Process p = Process::run(args, scratch_.path());
        std::string shown;
        for (const auto& a : c.args) shown += "[" + a + "]";
        EXPECT_EQ(p.status, c.status) << shown << "\n" << p.err;
        EXPECT_NE(p.err.find(c.message), std::string::npos) << shown << "\n" << p.err;
        EXPECT_EQ(p.err.find('\x1b'), std::string::npos) << shown << ": a control byte reached the terminal";
    }
}

TEST_F(GameProcess, AutoplayExitsWith0OnlyWhenEveryLevelIsComplete) {
    Process whole = game({"--headless", "--autoplay"});
    EXPECT_EQ(whole.status, 0) << whole.err;
    SaveValue s;
    auto decoded = SaveCodec::decode(Process::slurp(savePath()));
    ASSERT_TRUE(decoded.record);
    decoded.record->moveInto(s);
    EXPECT_EQ(s.progress_ended_levels[0], 50);
    EXPECT_EQ(game({"--headless", "--autoplay"}).status, 0) << "nothing left to play is success too";

    // A word no one can spell: it gives up, says so, and fails.
    fs::remove_all(data());
    fs::create_directories(data());
    std::ofstream(assets() / (LevelAssets::wordListPath(0, 0) + ".txt")) << "CAT,DOG,Cow,HEN,OWL,ELK,YAK,EMU,APE,BAT";
    Process stuck = game({"--headless", "--autoplay"});
    EXPECT_EQ(stuck.status, 1);
    EXPECT_NE(stuck.err.find("autoplay: nothing moved on for 60 s on screen board"), std::string::npos) << stuck.err;
}
