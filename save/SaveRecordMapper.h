#pragma once
#include <string>

#include "save/SaveCodec.h"
#include "save/SavesValuesData.h"
#include "save/nrbf/NrbfGraph.h"

// Reads the record's members out of a decoded graph, by name. It follows a fixed shape
// (record, arrays, lists, items, texts) one step at a time, so a cycle in the graph cannot
// make it loop: anything in the wrong place is damage.
class SaveRecordMapper {
public:
    // Fills `into`, reusing the storage of its lists; false with the damage in `reason`,
    // also when the lists would take more than `budget`.
    static bool map(const nrbf::NrbfGraph& graph, const nrbf::Object& root, SavesValuesData& into,
                    std::string* reason, SaveCodec::Budget budget);
};
