/*
 * Builds the stretches of the written save that are the same for every record, each once on first
 * use in a function-local static, and returns them by reference. The stretches share one numbering
 * of object ids: root 1, library 2, arrays 3 to 8, lists 9 to 43. An id or count changed in one
 * builder therefore has to change in the others as well.
 */
#include "save/SaveLayout.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "save/SaveCodec.h"
#include "save/SaveValue.h"
#include "save/nrbf/NrbfWriter.h"

using nrbf::BinaryType;
using nrbf::MemberSpec;
using nrbf::PrimitiveType;

namespace {

// Built when the program's globals are initialised and read by head(), so head() is not for calls
// from another global's initialiser.
const std::string kIntListArray = std::string(SaveCodec::kIntListClass) + "[]";
const std::string kStringListArray = std::string(SaveCodec::kStringListClass) + "[]";

}  // namespace

const std::string& SaveLayout::head() {
    static const std::string bytes = [] {
        nrbf::NrbfWriter w;
        w.header(kRootId, -1);
        // The class record below refers to this library by its id, so the library comes first.
        w.library(kLibraryId, SaveCodec::kLibraryName);
        // This order fixes the order of the values: the six array references come first, then
        // languageCount, sizeTiles, sound, rate and coins.
        const std::array<MemberSpec, 11> members = {{
            {"progress_ended_levels", BinaryType::PrimitiveArray, PrimitiveType::Int32},
            {"indexTakeHintSmall", BinaryType::SystemClass, PrimitiveType::None, kIntListArray},
            {"indexSolvedWords", BinaryType::SystemClass, PrimitiveType::None, kIntListArray},
            {"indexTakeHint", BinaryType::SystemClass, PrimitiveType::None, kIntListArray},
            {"iTHS", BinaryType::SystemClass, PrimitiveType::None, kIntListArray},
            {"falseName", BinaryType::SystemClass, PrimitiveType::None, kStringListArray},
            {"languageCount", BinaryType::Primitive, PrimitiveType::Int32},
            {"sizeTiles", BinaryType::Primitive, PrimitiveType::Int32},
            {"sound", BinaryType::Primitive, PrimitiveType::Boolean},
            {"rate", BinaryType::Primitive, PrimitiveType::Boolean},
            {"coins", BinaryType::Primitive, PrimitiveType::Int32},
        }};
        w.classWithMembersAndTypes(kRootId, SaveCodec::kRootClass, members, kLibraryId);
        // Ids go to objects in the order they are first met and objects are written first
        // in, first out: the six arrays (3..8), their 35 lists (9..43), then the items.
        for (int32_t id = 3; id <= 8; ++id) w.memberReference(id);
        return w.take();
    }();
    return bytes;
}

const std::string& SaveLayout::listArrays() {
    static const std::string bytes = [] {
        nrbf::NrbfWriter w;
        // Runs on across the arrays and is not reset: array 4 takes lists 9 to 15, array 5 takes
        // 16 to 22, and array 8 ends at 43.
        int32_t list = kFirstList;
        for (int a = 0; a < kListArrays; ++a) {
            // Arrays 4 to 7 hold integer lists and array 8 string lists, matching the member types
            // in head().
            w.binaryArrayOfClass(4 + a, SaveValue::kLanguages,
                                 a < 4 ? SaveCodec::kIntListClass : SaveCodec::kStringListClass);
            for (int slot = 0; slot < SaveValue::kLanguages; ++slot) w.memberReference(list++);
        }
        return w.take();
    }();
    return bytes;
}

const std::string& SaveLayout::intListClass() {
    static const std::string bytes = [] {
        // The values appended after this record have to follow the same order: items, size,
        // version.
        const std::array<MemberSpec, 3> members = {{
            {"_items", BinaryType::PrimitiveArray, PrimitiveType::Int32},
            {"_size", BinaryType::Primitive, PrimitiveType::Int32},
            {"_version", BinaryType::Primitive, PrimitiveType::Int32},
        }};
        nrbf::NrbfWriter w;
        w.systemClassWithMembersAndTypes(kFirstList, SaveCodec::kIntListClass, members);
        return w.take();
    }();
    return bytes;
}

const std::string& SaveLayout::stringListClass() {
    static const std::string bytes = [] {
        const std::array<MemberSpec, 3> members = {{
            {"_items", BinaryType::StringArray},
            {"_size", BinaryType::Primitive, PrimitiveType::Int32},
            {"_version", BinaryType::Primitive, PrimitiveType::Int32},
        }};
        nrbf::NrbfWriter w;
        // 9 + 4 * 7 = 37: the four integer arrays take 28 lists before the first string list.
        w.systemClassWithMembersAndTypes(kFirstList + 4 * SaveValue::kLanguages, SaveCodec::kStringListClass, members);
        return w.take();
    }();
    return bytes;
}

int32_t SaveLayout::capacityFor(size_t n) {
    if (n == 0) return 0;
    // Above 2^30 the next power of two is 2^31, which int32_t cannot hold, so the length itself is
    // returned, capped at INT32_MAX.
    if (n > (size_t{1} << 30)) return static_cast<int32_t>(std::min<size_t>(n, INT32_MAX));  // no room to double
    // Rounds up to a power of two, at least 4: 3 gives 4, 5 gives 8, 8 stays 8.
    return static_cast<int32_t>(std::max<size_t>(4, std::bit_ceil(n)));
}
