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

    // Returns an id for removeSink.
    static int addSink(Sink sink);
    static void removeSink(int id);
    static void clearSinks();
};

// Collects every line while it lives; for tests.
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
