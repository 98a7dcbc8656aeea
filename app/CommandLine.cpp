/*
 * Reads the arguments from left to right into one result, which starts as a plain run with default
 * options. The first error ends the parse, and so does a request for help or the version. Options
 * with a value share a small reader that moves the loop's index past what it takes, and numbers
 * then go through one range-checked conversion. The parse itself prints nothing and never exits;
 * it only fills in the result.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <limits>
#include <optional>

#include "engine/log/Log.h"

namespace {

// A whole decimal number in [lo, hi], nothing before or after it.
template <class T>
std::optional<T> number(const std::string& text, T lo, T hi) {
    if (text.empty() || text[0] == '+' || text[0] == ' ') return std::nullopt;
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Each test catches a different input: a number too large for T sets ec, "12x" leaves end
    // short of the text's end, and "5" for --screen parses but lies above hi.
    if (ec != std::errc() || end != text.data() + text.size() || value < lo || value > hi) return std::nullopt;
    return value;
}

std::string quoted(const std::string& text) { return eng::Log::quoted(text); }

}  // namespace

// The ranges and screen numbers are written out here and again in the error messages, so a change
// to kMaxScreen or kMaxFrames must be carried into both.
std::string CommandLine::usage() {
    return "Usage: quillmere [options]\n"
           "A word-picture puzzle game.\n"
           "\n"
           "  --help             show this help and exit\n"
           "  --version          show the version and exit\n"
           "  --data-dir DIR     keep the save file and the log in DIR\n"
           "                     (default: $XDG_DATA_HOME/quillmere or ~/.local/share/quillmere)\n"
           "  --assets DIR       the game's assets folder (default: found beside the program)\n"
           "  --seed N           seed the random generator (0 to 18446744073709551615), for a repeatable game\n"
           "  --headless         run without a window or sound, at a fixed 1/60 s per frame\n"
           "  --screen N         the first screen: 0 language (default), 1 levels, 2 board, 3 start,\n"
           "                     4 word-list builder\n"
           "  --frames N         stop after N frames (1 to 1000000000)\n"
           "  --screenshot FILE  write the last frame to FILE as PNG (also with --headless)\n"
           "  --no-ads           serve no advertisements\n"
           "  --autoplay         play every level of the language by itself, then quit\n"
           "                     (status 0 once all are complete, 1 if it gets stuck)\n"
           "  --dump-tree        print the live view tree when the game ends\n"
           "\n"
           "Keys: Escape or Backspace goes back, F11 switches full screen.\n";
}

CommandLine::Result CommandLine::parse(const std::vector<std::string>& args) {
    Result r;
    // Returns a copy of the result, which still holds the options read before the error.
    auto fail = [&r](std::string message) {
        r.action = Action::Error;
        r.error = std::move(message);
        return r;
    };
    // A repeated option overwrites the earlier value: "--seed 1 --seed 2" runs with 2.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Options that take a value: the next argument, which must exist and not be empty.
        // An option in its place ("--data-dir --headless") is not taken as the value.
        std::optional<std::string> option;
        // The index moves only when an argument is taken, so call this once per option. Only a
        // leading "--" marks an option here: "-5" is taken as a value and left for the number
        // check to refuse.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            if (args[i + 1].rfind("--", 0) == 0) {
                option = args[i + 1];
                return std::nullopt;
            }
            const std::string& v = args[++i];
            if (v.empty()) return std::nullopt;
            return v;
        };
        // At most one of these two endings adds text, because option is set only when no value
        // came back. "--seed abc" names the bad value, "--seed --headless" names the option found
        // in its place, and "--seed" at the end adds neither.
        auto notOption = [&] { return option ? ", not the option " + quoted(*option) : std::string(); };
        auto given = [](const std::optional<std::string>& v) { return v ? ", not " + quoted(*v) : std::string(); };
        // Returns at once, so later arguments go unchecked: "--help --bogus" shows the help, while
        // "--bogus --help" is an error.
        if (arg == "--help" || arg == "-h") {
            r.action = Action::Help;
            return r;
        } else if (arg == "--version") {
            r.action = Action::Version;
            return r;
        } else if (arg == "--headless") {
            r.options.headless = true;
        } else if (arg == "--no-ads") {
            r.options.noAds = true;
        } else if (arg == "--autoplay") {
            r.options.autoplay = true;
        } else if (arg == "--dump-tree") {
            r.options.dumpTree = true;
        } else if (arg == "--data-dir" || arg == "--assets" || arg == "--screenshot") {
            auto v = value();
            if (!v) return fail(arg + " needs a path" + notOption());
            if (arg == "--data-dir") r.options.dataDir = *v;
            if (arg == "--assets") r.options.assetsDir = *v;
            if (arg == "--screenshot") r.options.screenshot = *v;
        } else if (arg == "--seed") {
            auto v = value();
            // A missing value and a malformed one both leave n empty, so the single test below
            // covers the two.
            auto n = v ? number<uint64_t>(*v, 0, std::numeric_limits<uint64_t>::max()) : std::nullopt;
            if (!n) return fail("--seed needs a whole number from 0 to 18446744073709551615" + given(v) + notOption());
            r.options.seed = *n;
        } else if (arg == "--screen") {
            auto v = value();
            auto n = v ? number<int>(*v, 0, kMaxScreen) : std::nullopt;
            if (!n) return fail("--screen needs a screen number from 0 to 4" + given(v) + notOption());
            r.options.firstScreen = *n;
        } else if (arg == "--frames") {
            auto v = value();
            auto n = v ? number<long>(*v, 1, kMaxFrames) : std::nullopt;
            if (!n) return fail("--frames needs a number of frames from 1 to 1000000000" + given(v) + notOption());
            r.options.frames = *n;
        } else {
            // Bare words end up here too, since no positional arguments are accepted.
            return fail("unknown argument " + quoted(arg));
        }
    }
    return r;
}
