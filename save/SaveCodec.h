#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "save/SavesValuesData.h"

// Maps SavesValuesData onto the save file's record graph and back.
class SaveCodec {
public:
    static constexpr std::string_view kRootClass = "SavesValuesData";
    static constexpr std::string_view kLibraryName =
        "Quillmere, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    static constexpr std::string_view kIntListClass =
        "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, "
        "Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
    static constexpr std::string_view kStringListClass =
        "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, "
        "Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
    // A real save is a few kilobytes; anything this large is not one, and refusing it
    // bounds what a hostile file can make the reader allocate.
    static constexpr size_t kMaxFileSize = 4u << 20;
    // What a load may build from a file: a text referenced twice is copied twice, and lists
    // may share their items, so a small file could otherwise make a reader build gigabytes.
    // Far above what the game writes, and a small multiple of the file's own size.
    struct Budget {
        size_t listElements;  // of all 35 lists together
        size_t textBytes;     // of all their texts together
    };
    static constexpr size_t kMaxListElements = 1u << 20;
    static constexpr Budget budgetFor(size_t fileSize) {
        return {fileSize < kMaxListElements ? fileSize : kMaxListElements, 4 * fileSize};
    }

    static std::string encode(const SavesValuesData& data);

    struct Decoded {
        enum class Status { Record, Damaged, ForeignRoot };
        Status status = Status::Damaged;
        std::optional<SavesValuesData> record;
        std::string reason;  // why the file is damaged, or holds no record of the game's
    };
    // The game's own files take a fast straight pass; any other layout the generic record
    // reader, which is also the reference for what a file means.
    static Decoded decode(std::string_view bytes);
    static Decoded decodeGeneric(std::string_view bytes);
    // The same into `into`, reusing the storage of its lists (the result's record stays
    // empty); unless the status is Record, `into` is left half read.
    static Decoded decodeInto(std::string_view bytes, SavesValuesData& into);
    static Decoded decodeGenericInto(std::string_view bytes, SavesValuesData& into);
};
