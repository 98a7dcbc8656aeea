#pragma once
#include <cstdint>
#include <string>

// The fixed stretches of the file the game writes: they depend on nothing in the record,
// so they are built once and copied, and the reader of the game's own files compares them.
class SaveLayout {
public:
    static constexpr int32_t kRootId = 1;
    static constexpr int32_t kLibraryId = 2;
    static constexpr int32_t kFirstList = 9;    // lists 9..43
    static constexpr int32_t kFirstItems = 44;  // items arrays and texts from here on
    static constexpr int kListArrays = 5;       // indexTakeHintSmall .. falseName

    // Header, library, the record's class with its member types, and its six references
    // to the arrays 3..8: everything before the record's scalar values.
    static const std::string& head();
    // The five arrays of lists (4..8) with their references to the lists 9..43.
    static const std::string& listArrays();
    // The class record of the first integer list (9) and string list (37), up to its values.
    static const std::string& intListClass();
    static const std::string& stringListClass();

    // Capacity of a list holding n elements: none until the first, then doubling from 4.
    static int32_t capacityFor(size_t n);
};
