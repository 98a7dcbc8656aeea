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
    // Returns true, so it can initialise a namespace-scope constant.
    static bool add(const char* owner, Reset reset);
    // Runs every registered reset.
    static void reset();
    // Who registered, in registration order; for tests and diagnostics.
    static std::vector<std::string> owners();
};

}  // namespace eng
