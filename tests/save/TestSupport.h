#pragma once
#include <signal.h>
#include <sys/resource.h>

#include <string>

#include "engine/files/Files.h"
#include "save/SavesXMLLogic.h"
#include "tests/support/TestEnvironment.h"

// The test environment's fresh data folder, as the game's persistent data folder.
class TempDataFolder {
public:
    const std::string& path() const { return path_; }
    std::string savePath() const { return SavesXMLLogic::savePath(); }

private:
    TestEnvironment env_;
    const std::string path_ = env_.data().string();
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
