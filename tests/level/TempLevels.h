#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/resources/Resources.h"
#include "level/LevelAssets.h"

// A throw-away folder holding a few level folders; it becomes the resource root, holding
// the levels directly, while it lives.
class TempLevels {
public:
    TempLevels() {
        static int counter = 0;
        root_ = std::filesystem::temp_directory_path() /
                ("quillmere-levels-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        previous_ = eng::Resources::root();
        previousFolder_ = LevelAssets::folder();
        eng::Resources::setRoot(root_.string());
        LevelAssets::setFolder("");
    }
    ~TempLevels() {
        eng::Resources::setRoot(previous_);
        LevelAssets::setFolder(previousFolder_);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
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
    std::filesystem::path root_;
    std::string previous_;
    std::string previousFolder_;
};
