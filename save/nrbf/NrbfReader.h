#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "save/nrbf/NrbfGraph.h"

namespace nrbf {

// Decodes one record stream, from the header to the message end, into a generic graph.
// Made for untrusted bytes: every length is checked against what remains before anything
// is allocated, nesting is bounded, unknown records, duplicate ids and references to
// nothing are rejected, and every text must be valid UTF-8.
class NrbfReader {
public:
    static constexpr int kMaxDepth = 32;

    // The graph, or nothing with the reason in `error`. The graph's texts point into `bytes`.
    static std::optional<NrbfGraph> read(std::string_view bytes, std::string* error);
    // The same into `graph`, reusing its storage; false with the reason in `error`.
    static bool read(std::string_view bytes, NrbfGraph& graph, std::string* error);
};

}  // namespace nrbf
