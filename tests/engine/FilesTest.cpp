#include <gtest/gtest.h>

#include <filesystem>

#include "engine/files/Files.h"

namespace fs = std::filesystem;

TEST(Files, AtomicWriteReplacesWholeAndLeavesNoTemporary) {
    fs::path dir = fs::temp_directory_path() / ("quillmere-files-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string path = (dir / "f.bin").string();
    ASSERT_TRUE(eng::Files::writeAtomically(path, std::string("first, longer")));
    ASSERT_TRUE(eng::Files::writeAtomically(path, std::string("2nd")));
    EXPECT_EQ(*eng::Files::readAll(path), "2nd");
    EXPECT_FALSE(fs::exists(path + ".tmp"));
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
