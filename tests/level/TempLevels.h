#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/resources/Resources.h"
#include "level/LevelAssets.h"
#include "tests/support/TestEnvironment.h"

// The test environment with a few level folders in its assets folder, which holds the
// levels directly (no levels/ folder) while it lives.
class TempLevels {
public:
    TempLevels() : root_(env_.assets()) { LevelAssets::setFolder(""); }
    TempLevels(const TempLevels&) = delete;
    TempLevels& operator=(const TempLevels&) = delete;

    void write(const std::string& relative, const std::string& bytes) const {
        auto path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::string read(const std::string& relative) const {
        std::ifstream in(root_ / relative, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    bool exists(const std::string& relative) const { return std::filesystem::exists(root_ / relative); }
    std::string path() const { return root_.string(); }

private:
    TestEnvironment env_;
    const std::filesystem::path root_;
};
