#pragma once
#include <string>
#include <vector>

#include "app/AppOptions.h"

// Strict parsing of quillmere's arguments: an unknown option, a missing value, or a value
// that is empty, not a plain decimal number, out of range or followed by anything else is
// an error (the caller prints it with the usage and exits with status 2).
class CommandLine {
public:
    enum class Action { Run, Help, Version, Error };
    struct Result {
        Action action = Action::Run;
        AppOptions options;
        std::string error;  // for Action::Error, one line naming the argument
    };

    static Result parse(const std::vector<std::string>& args);  // without the program name
    static std::string usage();

    static constexpr int kMaxScreen = 4;
    static constexpr long kMaxFrames = 1'000'000'000;
};
