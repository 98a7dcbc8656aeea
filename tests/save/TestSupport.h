#pragma once
#include <signal.h>
#include <sys/resource.h>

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

// While it lives, this process can write no file past a few bytes, as on a full disk:
// writes fail with EFBIG instead of raising SIGXFSZ. Works for root, unlike permissions.
class FullDisk {
public:
    FullDisk() {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit tiny = saved_;
        tiny.rlim_cur = 16;
        ::setrlimit(RLIMIT_FSIZE, &tiny);
    }
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, previous_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit saved_{};
    sighandler_t previous_ = SIG_DFL;
};
