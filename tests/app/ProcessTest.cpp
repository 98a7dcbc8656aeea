/*
 * Runs the built program as a child process and judges it from outside, by its exit status, its
 * two output streams and the files it leaves. The fixture's run() starts the program, waits for it
 * to end and returns what it printed. Runs within one test share a data folder unless told
 * otherwise, so a later run sees the log of an earlier one. Environment variables and resource
 * limits are set in this process and reach the child by inheritance.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TestEnvironment.h"

// POSIX leaves this declaration to the program. Handing it to posix_spawn lets the child see
// variables set here with setenv.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// The status stays -1 if the program could not be started, a value that no finished run gives.
struct Outcome {
    int status = -1;
    std::string out, err;
};

// A file that cannot be opened reads as an empty string, so a missing screenshot or log fails the
// content checks instead of throwing.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class QuillmereProcess : public ::testing::Test {
protected:
    // Runs quillmere with `args`, its data folder inside this test's folder unless given.
    Outcome run(std::vector<std::string> args, bool ownDataDir = true) {
        // Each insertion goes to the front, so the path is put in first and the option then lands
        // before it. Going ahead of `args` keeps a trailing option without its value, such as
        // "--frames", last on the line.
        if (ownDataDir) {
            args.insert(args.begin(), (dir_ / "data").string());
            args.insert(args.begin(), "--data-dir");
        }
        std::vector<std::string> all{QUILLMERE_EXE};
        all.insert(all.end(), args.begin(), args.end());
        // These pointers refer into the strings of `all`, which must not change from here until
        // the program is started. The list has to end with a null pointer.
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);

        fs::path out = dir_ / "stdout", err = dir_ / "stderr";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Input from /dev/null gives the child an end of file instead of a wait for typing. The
        // output files are truncated, so a second run in the same test does not show the first
        // one's text.
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        Outcome o;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
            int ws = 0;
            waitpid(pid, &ws, 0);
            // A death by signal is reported as shells do it: signal 11 gives 128 + 11 = 139, which
            // cannot pass for the expected 0, 1 or 2.
            o.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
        }
        posix_spawn_file_actions_destroy(&actions);
        // Read only after waitpid, when the child has finished writing.
        o.out = slurp(out);
        o.err = slurp(err);
        return o;
    }

    TestEnvironment env;
    const fs::path dir_ = env.folder();
};

}  // namespace

TEST_F(QuillmereProcess, WrongArgumentsPrintTheUsageAndExitWith2) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {""},
        {"--frames", "-1"},
        {"--frames", "99999999999999999999999999999"},
        {"--frames"},
        {"--screen", "9"},
        {"--seed", "banana"},
        {"--data-dir", ""},
        {std::string(5000, 'x')},
    };
    for (auto& args : cases) {
        Outcome o = run(args);
        std::string shown;
// GCC 12 at -O3 reports an overlapping memcpy in "text" + std::string (its bug 105329), a
// false alarm; this file stands alone, without the engine's FalseRestrictWarning.h.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
        // Cut to 40 characters each, or the argument of 5000 would flood the failure message.
        for (auto& a : args) shown += "[" + a.substr(0, 40) + "]";
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
        EXPECT_EQ(o.status, 2) << shown;
        EXPECT_NE(o.err.find("Usage: quillmere"), std::string::npos) << shown << ": " << o.err;
        EXPECT_EQ(o.out, "") << shown;
    }
}

TEST_F(QuillmereProcess, MissingAssetsOrFontExitWith1NamingThePath) {
    // Never created, so the folder itself is what is missing. The two cases after it go one step
    // further each: a fonts folder without the font, then a font file with unusable content. All
    // three exit with 1, unlike the 2 for wrong arguments.
    fs::path none = dir_ / "no-such-assets";
    Outcome missing = run({"--headless", "--frames", "1", "--assets", none.string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find(none.string()), std::string::npos) << missing.err;

    fs::path fontless = dir_ / "assets-without-font";
    fs::create_directories(fontless / "fonts");
    Outcome noFont = run({"--headless", "--frames", "1", "--assets", fontless.string()});
    EXPECT_EQ(noFont.status, 1);
    EXPECT_NE(noFont.err.find((fontless / "fonts" / "Nunito-ExtraBold.ttf").string()), std::string::npos) << noFont.err;

    fs::path broken = dir_ / "assets-with-broken-font";
    fs::create_directories(broken / "fonts");
    std::ofstream(broken / "fonts" / "Nunito-ExtraBold.ttf") << "not a font";
    Outcome badFont = run({"--headless", "--frames", "1", "--assets", broken.string()});
    EXPECT_EQ(badFont.status, 1);
    EXPECT_NE(badFont.err.find("Nunito-ExtraBold.ttf"), std::string::npos) << badFont.err;
}

TEST_F(QuillmereProcess, HeadlessRunsLogsAndWritesScreenshots) {
    // The test does not create "shots"; the program has to make the folder for its picture.
    fs::path shot = dir_ / "shots" / "first.png";
    Outcome o = run({"--headless", "--frames", "1", "--seed", "7", "--screenshot", shot.string(), "--dump-tree"});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find("Screen [active]"), std::string::npos) << "the view tree is printed: " << o.out;
    // The first eight bytes are the signature that every PNG file starts with.
    EXPECT_EQ(slurp(shot).substr(0, 8), "\x89PNG\r\n\x1a\n");
    std::string log = slurp(dir_ / "data" / "quillmere.log");
    EXPECT_NE(log.find("seed 7"), std::string::npos) << log;

    Outcome again = run({"--headless", "--frames", "1"});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_GT(slurp(dir_ / "data" / "quillmere.log").size(), log.size()) << "the log is appended to";

    // This path is a folder, made by the runs above, so no file can be written under its name.
    Outcome unwritable = run({"--headless", "--frames", "1", "--screenshot", (dir_ / "data").string()});
    EXPECT_EQ(unwritable.status, 1) << "a screenshot that cannot be written is a failure";
    EXPECT_NE(unwritable.err.find((dir_ / "data").string()), std::string::npos) << unwritable.err;

    // A full disk (here: no file may grow past 16 KiB) cuts the picture short: a failure too,
    // and no cut picture is left under the name.
    fs::path full = dir_ / "shots" / "full.png";
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // Only the soft limit is lowered, to 16384 bytes; with the hard limit untouched, the process
    // may raise it again afterwards. It applies to every file the child writes, its log and
    // captured output included, so those must stay small.
    small.rlim_cur = 16 * 1024;
    auto previous = ::signal(SIGXFSZ, SIG_IGN);  // inherited: writes fail instead of killing
    ::setrlimit(RLIMIT_FSIZE, &small);
    Outcome cut = run({"--headless", "--frames", "1", "--screenshot", full.string()});
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, previous);
    EXPECT_EQ(cut.status, 1) << cut.err;
    EXPECT_NE(cut.err.find("cannot write the screenshot " + full.string()), std::string::npos) << cut.err;
    EXPECT_FALSE(fs::exists(full));
}

// The windowed front end on SDL's offscreen video driver: a window, software drawing and
// the frame loop, without a display.
TEST_F(QuillmereProcess, RunsInAWindowWithoutADisplay) {
    // Set here because the child inherits the environment; the final 1 replaces a value that is
    // already there.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    fs::path shot = dir_ / "window.png";
    // Without --headless the windowed front end is used, and the frame limit is what makes the run
    // end.
    Outcome o = run({"--frames", "3", "--seed", "1", "--screenshot", shot.string()});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(slurp(shot).substr(0, 8), "\x89PNG\r\n\x1a\n");
}

TEST_F(QuillmereProcess, HelpAndVersionGoToStandardOutput) {
    // Passing false leaves out --data-dir, so the option is tried as the only argument.
    Outcome help = run({"--help"}, false);
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--screenshot FILE"), std::string::npos);
    Outcome version = run({"--version"}, false);
    EXPECT_EQ(version.status, 0);
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the text begins with "quillmere ".
    EXPECT_EQ(version.out.rfind("quillmere ", 0), 0u) << version.out;
}
