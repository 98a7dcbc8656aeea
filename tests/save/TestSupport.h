#pragma once
#include <filesystem>
#include <string>

#include "engine/files/Files.h"
#include "save/SavesXMLLogic.h"

// A fresh persistent data folder per test, removed afterwards.
class TempDataFolder {
public:
    TempDataFolder() {
        char tmpl[] = "/tmp/quillmere-save-test-XXXXXX";
        path_ = ::mkdtemp(tmpl);
        eng::Files::setPersistentDataPath(path_);
    }
    ~TempDataFolder() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    std::string savePath() const { return SavesXMLLogic::savePath(); }

private:
    std::string path_;
};
