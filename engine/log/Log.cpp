#include "engine/log/Log.h"

#include <map>

namespace eng {
namespace {

struct Sinks {
    std::map<int, Log::Sink> byId;
    int next = 1;
};

Sinks& sinks() {
    static Sinks s;
    return s;
}

void emit(LogLevel level, std::string_view text) {
    LogLine line{level, std::string(text)};
    // Copy first: a sink may remove itself while we iterate.
    auto current = sinks().byId;
    for (auto& [id, sink] : current) sink(line);
}

}  // namespace

void Log::debug(std::string_view text) { emit(LogLevel::Debug, text); }
void Log::error(std::string_view text) { emit(LogLevel::Error, text); }

int Log::addSink(Sink sink) {
    int id = sinks().next++;
    sinks().byId.emplace(id, std::move(sink));
    return id;
}

void Log::removeSink(int id) { sinks().byId.erase(id); }
void Log::clearSinks() { sinks().byId.clear(); }

LogCapture::LogCapture() {
    id_ = Log::addSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() { Log::removeSink(id_); }

bool LogCapture::contains(LogLevel level, std::string_view text) const {
    return count(level, text) > 0;
}

int LogCapture::count(LogLevel level, std::string_view text) const {
    int n = 0;
    for (const auto& l : lines_)
        if (l.level == level && l.text == text) ++n;
    return n;
}

}  // namespace eng
