// quillmere-monkey: a long seeded random run of the headless game, with the save file
// checked after every frame. Exit status 0 when every rule held, 1 otherwise, 2 for a wrong
// command line.
#include <charconv>
#include <filesystem>
#include <iostream>
#include <optional>
#include <unistd.h>
#include <string>

#include "tools/monkey/Monkey.h"

namespace {

// Reads the whole text as one number or gives nothing. from_chars takes no leading space or plus
// sign, and for an unsigned T no minus, so "-1" is refused as a seed. "12x" parses as 12 but
// leaves end short of the text's end, and a value too large for T sets ec.
template <class T>
std::optional<T> number(const char* text) {
    T value{};
    std::string_view s(text);
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// An empty problem is the --help case: the text goes to standard output with status 0. Otherwise
// the problem and the text go to standard error with status 2.
int usage(const std::string& problem) {
    if (!problem.empty()) std::cerr << "quillmere-monkey: " << problem << "\n\n";
    (problem.empty() ? std::cout : std::cerr)
        << "Usage: quillmere-monkey [--seed N] [--frames N] [--data-dir DIR] [--assets DIR]\n"
           "Plays the headless game at random for N frames (default 1000000) from DIR (default: a new\n"
           "empty folder), checking the save file after every frame, and prints what it did.\n";
    return problem.empty() ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    Monkey::Options options;
    options.frames = 1000000;
    options.assetsDir = QUILLMERE_SOURCE_ASSETS;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help") return usage("");
        // The options below all take a value, so this is checked before the name is; an unknown
        // option in last place is therefore reported as lacking a value.
        if (i + 1 >= argc) return usage(arg + " needs a value");
        const char* value = argv[++i];
        if (arg == "--seed") {
            auto n = number<uint64_t>(value);
            if (!n) return usage("--seed needs a whole number");
            options.seed = *n;
        } else if (arg == "--frames") {
            auto n = number<long>(value);
            if (!n || *n < 1) return usage("--frames needs a positive whole number");
            options.frames = *n;
        } else if (arg == "--data-dir") {
            options.dataDir = value;
        } else if (arg == "--assets") {
            options.assetsDir = value;
        } else {
            return usage("unknown argument " + arg);
        }
    }
    if (options.dataDir.empty()) {
        // Memory-backed when there is such a place: the game syncs every save to disk.
        std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string tmpl = base + "/quillmere-monkey-XXXXXX";
        // mkdtemp replaces the six X's in place, so tmpl must be a writable string and holds the
        // real folder name afterwards.
        if (!::mkdtemp(tmpl.data())) return usage("cannot make a data folder in " + base);
        options.dataDir = tmpl;
    }
    // Flushed before the run starts, so the folder is known even if the game crashes midway.
    std::cout << "data folder " << options.dataDir << "\n" << std::flush;
    Monkey monkey(options);
    bool ok = monkey.run();
    std::cout << monkey.report();
    return ok ? 0 : 1;
}
