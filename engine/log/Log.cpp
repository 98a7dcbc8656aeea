#include "engine/log/Log.h"

#include <iterator>
#include <map>
#include <set>
#include <string>

#include "engine/process/ProcessValues.h"

namespace eng {
namespace {

struct Repeat {
    std::string text;
    long count = 0;
};

std::map<std::string, Repeat, std::less<>>& repeats() {
    static std::map<std::string, Repeat, std::less<>> r;
    return r;
}

struct Sinks {
    std::map<int, Log::Sink> byId;
    int next = 1;
    std::set<int> captures;  // the sinks of live LogCaptures
};

Sinks& sinks() {
    static Sinks s;
    return s;
}

// A new process has no sinks and no repeat counts. A test's live capture keeps listening: a
// test that plays a restart of the game reads the log on both sides of it. Sink ids go on
// counting, so an owner that outlives a reset can never remove a sink added after it.
[[maybe_unused]] const bool kSetupRegistered = ProcessValues::add(
    "Log",
    [] {
        auto& all = sinks();
        for (auto it = all.byId.begin(); it != all.byId.end();)
            it = all.captures.count(it->first) ? std::next(it) : all.byId.erase(it);
    },
    ProcessValues::Kind::Setup);
[[maybe_unused]] const bool kPlayRegistered = ProcessValues::add("Log", [] { repeats().clear(); });

void emit(LogLevel level, std::string_view text) {
    LogLine line{level, std::string(text)};
    // Copy first: a sink may remove itself while we iterate.
    auto current = sinks().byId;
    for (auto& [id, sink] : current) sink(line);
}

}  // namespace

void Log::debug(std::string_view text) { emit(LogLevel::Debug, text); }
void Log::error(std::string_view text) { emit(LogLevel::Error, text); }

bool Log::errorOnce(std::string_view kind, std::string_view text) {
    auto it = repeats().find(kind);
    if (it == repeats().end()) {
        repeats().emplace(std::string(kind), Repeat{std::string(text), 1});
        error(text);
        return true;
    }
    long n = ++it->second.count;
    long power = 10;
    while (power < n && power <= n / 10) power *= 10;
    if (n == power) error(std::string(text) + " (" + std::to_string(n) + " times so far)");
    return false;
}

void Log::clearRepeats(std::string_view prefix) {
    auto& all = repeats();
    for (auto it = all.lower_bound(prefix); it != all.end() && it->first.compare(0, prefix.size(), prefix) == 0;) {
        if (it->second.count > 1)
            debug(it->second.text + " (" + std::to_string(it->second.count) + " times in all, now over)");
        it = all.erase(it);
    }
}

std::string Log::quoted(std::string_view text, size_t limit) {
    static const char* hex = "0123456789abcdef";
    std::string out = "'";
    for (size_t i = 0; i < text.size() && i < limit; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (text.size() > limit) out += "...";
    return out + "'";
}

int Log::addSink(Sink sink) {
    int id = sinks().next++;
    sinks().byId.emplace(id, std::move(sink));
    return id;
}

void Log::removeSink(int id) { sinks().byId.erase(id); }
void Log::clearSinks() { sinks().byId.clear(); }

LogCapture::LogCapture() {
    id_ = Log::addSink([this](const LogLine& line) { lines_.push_back(line); });
    sinks().captures.insert(id_);
}

LogCapture::~LogCapture() {
    sinks().captures.erase(id_);
    Log::removeSink(id_);
}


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
