#pragma once
#include <string>
#include <vector>

namespace eng {

// Every value that lives as long as the process (the log's sinks, the random generator, the
// folders, the game's static choices and singletons), put back as a new process has it. Each
// owner registers its reset where it defines the values, so the list grows with the code and
// holds exactly the values linked into the program:
//
//     [[maybe_unused]] const bool kRegistered = eng::ProcessValues::add("Click", [] { ... });
//
// Tests reset before and after every case, so no case sees what another left behind. Call
// reset only while no runtime lives: it forgets singletons and counters a live one relies on.
class ProcessValues {
public:
    using Reset = void (*)();
    // Play: what the game itself changes as it runs (the player's choices, singletons,
    // counters, faults told once). Setup: what the program sets before the first screen
    // (folders, log sinks, the random generator, settings, the advertising SDK).
    enum class Kind { Play, Setup };
    // Returns true, so it can initialise a namespace-scope constant.
    static bool add(const char* owner, Reset reset, Kind kind = Kind::Play);
    // Every value, as a new process has it.
    static void reset();
    // The values of play only: a new process started the same way (the same folders, sinks
    // and generator), as a tool that plays many lives in one process needs.
    static void resetPlay();
    // Who registered, in registration order; for tests and diagnostics.
    static std::vector<std::string> owners();
};

}  // namespace eng
