#include "engine/process/ProcessValues.h"

namespace eng {
namespace {

struct Entry {
    const char* owner;
    ProcessValues::Reset reset;
    ProcessValues::Kind kind;
};

// Built on first use: owners register from their files' static initialisers, in any order.
std::vector<Entry>& entries() {
    static std::vector<Entry> all;
    return all;
}

}  // namespace

bool ProcessValues::add(const char* owner, Reset reset, Kind kind) {
    entries().push_back({owner, reset, kind});
    return true;
}

void ProcessValues::reset() {
    for (const auto& e : entries()) e.reset();
}

void ProcessValues::resetPlay() {
    for (const auto& e : entries())
        if (e.kind == Kind::Play) e.reset();
}

std::vector<std::string> ProcessValues::owners() {
    std::vector<std::string> out;
    for (const auto& e : entries()) out.emplace_back(e.owner);
    return out;
}

}  // namespace eng
