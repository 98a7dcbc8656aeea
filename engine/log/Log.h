#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Debug, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The game's debug and error log. Lines go to every installed sink; the app installs a
// file sink (quillmere.log in the data folder) and a stderr sink for errors, tests install
// a capturing sink. With no sink installed, lines are dropped.
class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void debug(std::string_view text);
    static void error(std::string_view text);
    // An error that may come up on every frame (a read-only folder, a full disk): logged
    // the first time `kind` is met, then only counted, the count logged at 10, 100, 1000...
    // True when this call logged the line.
    static bool errorOnce(std::string_view kind, std::string_view text);
    // The faults of every kind that starts with `prefix` are over: their next occurrence is
    // logged again, and how often they came up is told.
    static void clearRepeats(std::string_view prefix);

    // `text` as a message may show it: quoted, control bytes as \xNN, cut after `limit`
    // bytes, so that echoed input can neither work a terminal nor forge log lines.
    static std::string quoted(std::string_view text, size_t limit = 80);

    // Returns an id for removeSink.
    static int addSink(Sink sink);
    static void removeSink(int id);
    static void clearSinks();
};

// Collects every line while it lives, also across a reset of the process-wide values; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(LogLevel level, std::string_view text) const;
    int count(LogLevel level, std::string_view text) const;
    void clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    int id_;
};

}  // namespace eng
