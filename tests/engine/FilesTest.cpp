#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <vector>
#include <fstream>
#include <optional>

#include "engine/files/Files.h"
#include "tests/support/TestEnvironment.h"

namespace fs = std::filesystem;

TEST(Files, AtomicWriteReplacesWholeAndLeavesNoTemporary) {
    TestEnvironment env;
    const fs::path dir = env / "files";
    fs::create_directories(dir);
    std::string path = (dir / "f.bin").string();
    ASSERT_TRUE(eng::Files::writeAtomically(path, std::string("first, longer")));
    ASSERT_TRUE(eng::Files::writeAtomically(path, std::string("2nd")));
    EXPECT_EQ(*eng::Files::readAll(path), "2nd");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST(Files, FailedAtomicWriteKeepsTheOldFile) {
    TestEnvironment env;
    const fs::path dir = env / "files";
    fs::create_directories(dir);
    std::string path = (dir / "f.bin").string();
    ASSERT_TRUE(eng::Files::writeAtomically(path, "kept"));
    std::string missing = (dir / "no-such-folder" / "f.bin").string();
    std::string error;
    EXPECT_FALSE(eng::Files::writeAtomically(missing, "x", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(*eng::Files::readAll(path), "kept");
}

// A front end whose storage is not a disk hears of each file once it is written, and of
// no write that failed.
TEST(Files, TheWriteListenerHearsEachSuccessfulWrite) {
    TestEnvironment env;
    const fs::path dir = env / "files";
    fs::create_directories(dir);
    std::vector<std::string> heard;
    eng::Files::setWriteListener([&](const std::string& path) { heard.push_back(path); });
    const std::string path = (dir / "f.bin").string();
    EXPECT_TRUE(eng::Files::writeAtomically(path, "one"));
    EXPECT_FALSE(eng::Files::writeAtomically((dir / "no-such-folder" / "f.bin").string(), "x"));
    EXPECT_TRUE(eng::Files::writeAtomically(path, "two"));
    eng::Files::setWriteListener(nullptr);
    EXPECT_TRUE(eng::Files::writeAtomically(path, "three"));
    EXPECT_EQ(heard, (std::vector<std::string>{path, path}));
}

// A link prepared in the folder (at the old fixed temporary name, or at the file itself)
// must never redirect a write into the file it points to.
TEST(Files, WritesFollowNoLink) {
    TestEnvironment env;
    const fs::path dir = env / "files";
    fs::create_directories(dir);
    const fs::path victim = dir / "victim";
    std::ofstream(victim) << "victim";
    const std::string path = (dir / "f.bin").string();
    fs::create_symlink(victim, path + ".tmp");
    ASSERT_TRUE(eng::Files::writeAtomically(path, "saved"));
    EXPECT_FALSE(fs::is_symlink(path));
    EXPECT_EQ(*eng::Files::readAll(path), "saved");

    const std::string linked = (dir / "linked").string();
    fs::create_symlink(victim, linked);
    EXPECT_FALSE(eng::Files::append(linked, "appended"));
    EXPECT_FALSE(eng::Files::createEmpty(linked));
    EXPECT_EQ(*eng::Files::readAll(victim.string()), "victim");
}

// A write killed between creating its temporary file and the rename leaves the file
// behind; an old one is cleared by the next process's first write, a young one is not.
TEST(Files, TemporariesLeftByAnEndedWriteAreClearedOnceOld) {
    TestEnvironment env;
    const fs::path dir = env / "files";
    fs::create_directories(dir);
    const std::string path = (dir / "g.bin").string();
    const std::string old = path + ".tmp-00000000000000aa", young = path + ".tmp-00000000000000bb";
    std::ofstream(old) << "half";
    std::ofstream(young) << "half";
    fs::last_write_time(old, fs::file_time_type::clock::now() - std::chrono::hours(1));
    ASSERT_TRUE(eng::Files::writeAtomically(path, "whole"));
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::exists(young));
}

// The XDG rules: a relative XDG_DATA_HOME or HOME is ignored; without either the account's
// home folder is used, and the note says where the files go.
TEST(Files, TheDefaultDataFolderTakesOnlyAbsoluteFoldersFromTheEnvironment) {
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    } saved[] = {{"XDG_DATA_HOME", {}}, {"HOME", {}}};
    for (auto& v : saved)
        if (const char* e = std::getenv(v.name)) v.value = e;
    const passwd* user = ::getpwuid(::getuid());
    ASSERT_TRUE(user && user->pw_dir);
    const std::string account = std::string(user->pw_dir) + "/.local/share/quillmere";
    struct Case {
        const char *xdg, *home;  // null: unset
        std::string path, note;  // empty note: none
    } cases[] = {
        {"/x/data", "/h", "/x/data/quillmere", ""},
        {nullptr, "/h", "/h/.local/share/quillmere", ""},
        {"", "/h", "/h/.local/share/quillmere", ""},
        {"rel/data", "/h", "/h/.local/share/quillmere",
         "ignoring XDG_DATA_HOME (not absolute): the save file and the log go to /h/.local/share/quillmere"},
        {"rel", "also-rel", account,
         "ignoring XDG_DATA_HOME (not absolute) and HOME (not absolute), and no absolute XDG_DATA_HOME or HOME is "
         "set: the save file and the log go to " + account},
        {nullptr, nullptr, account, "neither XDG_DATA_HOME nor HOME is set: the save file and the log go to " + account},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
        c.xdg ? ::setenv("XDG_DATA_HOME", c.xdg, 1) : ::unsetenv("XDG_DATA_HOME");
        c.home ? ::setenv("HOME", c.home, 1) : ::unsetenv("HOME");
        std::string note;
        EXPECT_EQ(eng::Files::defaultDataPath(&note), c.path);
        EXPECT_EQ(note, c.note);
    }
    for (auto& v : saved) v.value ? ::setenv(v.name, v.value->c_str(), 1) : ::unsetenv(v.name);
}
