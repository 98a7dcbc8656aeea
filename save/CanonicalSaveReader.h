#pragma once
#include <optional>
#include <string_view>

#include "save/SavesValuesData.h"

// Reads the files the game itself writes, in one straight pass over the layout its writer
// produces: the fixed stretches compared whole, the ids in the writer's order. Anything
// else, however valid, gives nothing, and the generic record reader takes over; whatever
// this reader accepts, the generic one reads to the same record.
class CanonicalSaveReader {
public:
    static std::optional<SavesValuesData> read(std::string_view bytes);
    // The same into `into`, reusing the storage of its lists; false leaves it half read.
    static bool read(std::string_view bytes, SavesValuesData& into);
};
