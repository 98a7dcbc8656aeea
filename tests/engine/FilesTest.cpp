#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/files/Files.h"

namespace fs = std::filesystem;

TEST(Files, AtomicWriteReplacesWholeAndLeavesNoTemporary) {
    fs::path dir = fs::temp_directory_path() / ("quillmere-files-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string path = (dir / "f.bin").string();
    ASSERT_TRUE(eng::Files::writeAtomically(path, std::string("first, longer")));
    ASSERT_TRUE(eng::Files::writeAtomically(path, std::string("2nd")));
    EXPECT_EQ(*eng::Files::readAll(path), "2nd");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    fs::remove_all(dir);
}

TEST(Files, FailedAtomicWriteKeepsTheOldFile) {
    fs::path dir = fs::temp_directory_path() / ("quillmere-files-ro-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string path = (dir / "f.bin").string();
    ASSERT_TRUE(eng::Files::writeAtomically(path, "kept"));
    std::string missing = (dir / "no-such-folder" / "f.bin").string();
    std::string error;
    EXPECT_FALSE(eng::Files::writeAtomically(missing, "x", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(*eng::Files::readAll(path), "kept");
    fs::remove_all(dir);
}

// A link prepared in the folder (at the old fixed temporary name, or at the file itself)
// must never redirect a write into the file it points to.
TEST(Files, WritesFollowNoLink) {
    fs::path dir = fs::temp_directory_path() / ("quillmere-files-links-" + std::to_string(::getpid()));
    fs::remove_all(dir);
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
    fs::remove_all(dir);
}

// A write killed between creating its temporary file and the rename leaves the file
// behind; an old one is cleared by the next process's first write, a young one is not.
TEST(Files, TemporariesLeftByAnEndedWriteAreClearedOnceOld) {
    fs::path dir = fs::temp_directory_path() / ("quillmere-files-stale-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "g.bin").string();
    const std::string old = path + ".tmp-00000000000000aa", young = path + ".tmp-00000000000000bb";
    std::ofstream(old) << "half";
    std::ofstream(young) << "half";
    fs::last_write_time(old, fs::file_time_type::clock::now() - std::chrono::hours(1));
    ASSERT_TRUE(eng::Files::writeAtomically(path, "whole"));
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::exists(young));
    fs::remove_all(dir);
}
