#include "app/AppLog.h"

#include <chrono>
#include <ctime>
#include <iostream>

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

}  // namespace

AppLog::AppLog(const std::string& dataFolder) : path_(dataFolder + "/quillmere.log") {
    file_ = std::fopen(path_.c_str(), "a");
    if (file_) {
        fileSink_ = eng::Log::addSink([this](const eng::LogLine& line) {
            std::fprintf(file_, "%s %s %s\n", timestamp().c_str(),
                         line.level == eng::LogLevel::Error ? "error" : "debug", line.text.c_str());
            std::fflush(file_);  // the last lines before a crash are the ones that matter
        });
    } else {
        std::cerr << "quillmere: cannot write the log " << path_ << "; errors go here only\n";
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
