#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

// A fresh folder for one test, removed afterwards. Memory-backed where there is such a place
// (the game syncs every save to disk, which a long run would otherwise wait on).
class TempFolder {
public:
    explicit TempFolder(const std::string& tag) {
        std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string tmpl = base + "/quillmere-" + tag + "-XXXXXX";
        path_ = ::mkdtemp(tmpl.data()) ? tmpl : std::string();
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }
    std::filesystem::path operator/(const std::string& p) const { return std::filesystem::path(path_) / p; }

private:
    std::string path_;
};
