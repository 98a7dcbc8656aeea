// quillmere-wordlists: writes each level's seven word lists from its master word files.
#include <charconv>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "level/LevelAssets.h"
#include "level/builder/CreateTXT.h"

namespace {

constexpr const char* kUsage =
    "usage: quillmere-wordlists --levels DIR FIRST COUNT\n"
    "\n"
    "Reads the master word files (lines such as 'e:apple', 'f:pomme') in DIR/level_N/text for\n"
    "the COUNT levels from FIRST on, and writes the word lists en.txt fr.txt ru.txt sp.txt\n"
    "pt.txt ge.txt it.txt beside them, each replaced whole. Running it again over unchanged\n"
    "master files leaves the lists as they are.\n"
    "\n"
    "  --levels DIR   the folder holding level_0, level_1, ... (the game's assets/levels)\n"
    "  FIRST          the first level index, 0 or more\n"
    "  COUNT          the number of levels, 1 or more\n"
    "  --help         this text\n"
    "\n"
    "Exits with status 1 when a list could not be written or a language has no words, and 2\n"
    "for wrong arguments.\n";

// Prints the message with a one-line reminder instead of the full kUsage, which is kept for
// --help, and returns the status for wrong arguments.
int usage(const std::string& message) {
    std::cerr << "quillmere-wordlists: " << message << "\n"
              << "usage: quillmere-wordlists --levels DIR FIRST COUNT (--help for more)\n";
    return 2;
}

// True only when the whole text is one number that fits an int; "3x", "" and "99999999999" give
// false. A minus sign is accepted, so the callers check the range. After false, value may already
// hold the leading digits, as 3 for "3x", and must not be used.
bool parseCount(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

}  // namespace

// Checks the whole command line before building anything. Options may stand before, between or
// after the two numbers, because plain arguments are collected in the order they come.
int main(int argc, char** argv) {
    std::string levels;
    std::vector<std::string_view> numbers;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (arg == "--levels") {
            if (i + 1 >= argc) return usage("--levels needs a folder");
            levels = argv[++i];
        } else if (arg.starts_with("--levels=")) {
            // 9 is the length of "--levels=". An empty rest leaves levels empty and is reported
            // below as a missing option.
            levels = std::string(arg.substr(9));
        } else if (arg.size() > 1 && arg[0] == '-' && (arg[1] < '0' || arg[1] > '9')) {
            // A dash followed by a digit does not count as an option, so "-3" lands among the
            // numbers and gets the more exact message about FIRST or COUNT.
            return usage("unknown option '" + std::string(arg) + "'");
        } else {
            numbers.push_back(arg);
        }
    }
    if (levels.empty()) return usage("--levels DIR is missing");
    if (numbers.size() != 2) return usage("expected FIRST and COUNT after the options");
    int first = 0, count = 0;
    if (!parseCount(numbers[0], first) || first < 0)
        return usage("FIRST must be a level index of 0 or more, not '" + std::string(numbers[0]) + "'");
    if (!parseCount(numbers[1], count) || count < 1)
        return usage("COUNT must be a number of levels of 1 or more, not '" + std::string(numbers[1]) + "'");
    std::error_code ec;
    // With the error code argument a folder that cannot be examined gives false instead of an
    // exception, and ends in the same message as one that does not exist.
    if (!std::filesystem::is_directory(levels, ec)) return usage("no folder at '" + levels + "'");
    while (levels.size() > 1 && levels.back() == '/') levels.pop_back();

    eng::Log::addSink([](const eng::LogLine& line) {
        if (line.level == eng::LogLevel::Error) std::cerr << "quillmere-wordlists: " << line.text << "\n";
    });
    // The resource root and the builder's path prefix below are both made from levels, so they
    // have to change together.
    eng::Resources::setRoot(levels);
    LevelAssets::setFolder("");
    CreateTXT builder;
    builder.num = first;
    builder.max = count;
    builder.pt = levels + "/level_";
    builder.RunPasses();
    // The printed range includes its last level: FIRST 5 and COUNT 3 give "levels 5 to 7".
    std::cout << builder.written << " word lists written for levels " << first << " to " << first + count - 1;
    if (builder.failed > 0) std::cout << ", " << builder.failed << " failed";
    std::cout << "\n";
    return builder.failed > 0 ? 1 : 0;
}
