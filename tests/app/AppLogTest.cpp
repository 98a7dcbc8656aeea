#include "app/AppLog.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log/Log.h"
#include "tests/support/TestEnvironment.h"

namespace fs = std::filesystem;

namespace {

class AppLogTest : public ::testing::Test {
protected:
    static std::string read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    TestEnvironment env;
    const fs::path dir_ = env.folder();
};

// The descriptor open on `path`, or -1.
int descriptorOf(const fs::path& path) {
    for (const auto& e : fs::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        if (fs::read_symlink(e.path(), ec) == path) return std::stoi(e.path().filename().string());
    }
    return -1;
}

}  // namespace

TEST_F(AppLogTest, AppendsToARegularFileWhoseDescriptorClosesOnExec) {
    {
        AppLog log(dir_.string());
        ASSERT_TRUE(log.writing());
        eng::Log::debug("first line");
        const int fd = descriptorOf(dir_ / "quillmere.log");
        ASSERT_GE(fd, 0);
        EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC) << "the link opener's programs must not inherit the log";
    }
    EXPECT_NE(read(dir_ / "quillmere.log").find("debug first line"), std::string::npos);
}

// A link or a pipe where the log should be: not followed and not waited on; errors still
// reach standard error.
TEST_F(AppLogTest, ALinkOrAPipeAtTheLogIsNotWritten) {
    const fs::path victim = dir_ / "victim";
    std::ofstream(victim) << "untouched";
    fs::create_symlink(victim, dir_ / "quillmere.log");
    {
        AppLog log(dir_.string());
        EXPECT_FALSE(log.writing());
        eng::Log::debug("a line");
    }
    EXPECT_EQ(read(victim), "untouched");

    fs::remove(dir_ / "quillmere.log");
    ASSERT_EQ(::mkfifo((dir_ / "quillmere.log").c_str(), 0600), 0);
    AppLog log(dir_.string());  // would wait for a reader for ever if it opened the pipe blocking
    EXPECT_FALSE(log.writing());
}
