#pragma once
#include <cstdio>
#include <string>

// Where the game's log lines go while it runs: appended, with a timestamp, to
// quillmere.log in the data folder, and errors also to standard error. Installed for the
// object's life.
class AppLog {
public:
    explicit AppLog(const std::string& dataFolder);
    ~AppLog();
    AppLog(const AppLog&) = delete;
    AppLog& operator=(const AppLog&) = delete;

    const std::string& path() const { return path_; }
    bool writing() const { return file_ != nullptr; }

private:
    std::string path_;
    std::FILE* file_ = nullptr;
    int fileSink_ = 0, errorSink_ = 0;
};
