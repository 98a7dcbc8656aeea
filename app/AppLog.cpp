#include "app/AppLog.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/log/Log.h"

namespace {

std::string timestamp() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
    auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    char out[40];
    std::snprintf(out, sizeof out, "%s.%03d", buf, static_cast<int>(ms));
    return out;
}

// The log for appending, or null with the reason. A link there is not followed (it could
// send the lines into any file of the player's), and nothing but a regular file is taken:
// opening a pipe would wait for a reader. Close-on-exec, as the link opener runs programs.
std::FILE* openLog(const std::string& path, std::string* why) {
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        *why = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
        return nullptr;
    }
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        *why = "it is not a regular file";
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = ::fdopen(fd, "a");
    if (!file) {
        *why = std::strerror(errno);
        ::close(fd);
    }
    return file;
}

}  // namespace

AppLog::AppLog(const std::string& dataFolder) : path_(dataFolder + "/quillmere.log") {
    std::string why;
    file_ = openLog(path_, &why);
    if (file_) {
        fileSink_ = eng::Log::addSink([this](const eng::LogLine& line) {
            std::fprintf(file_, "%s %s %s\n", timestamp().c_str(),
                         line.level == eng::LogLevel::Error ? "error" : "debug", line.text.c_str());
            std::fflush(file_);  // the last lines before a crash are the ones that matter
        });
    } else {
        std::cerr << "quillmere: cannot write the log " << path_ << " (" << why << "); errors go here only\n";
    }
    errorSink_ = eng::Log::addSink([](const eng::LogLine& line) {
        if (line.level == eng::LogLevel::Error) std::cerr << "quillmere: " << line.text << '\n';
    });
}

AppLog::~AppLog() {
    eng::Log::removeSink(errorSink_);
    if (file_) {
        eng::Log::removeSink(fileSink_);
        std::fclose(file_);
    }
}
