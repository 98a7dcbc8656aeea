#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "save/nrbf/NrbfTypes.h"

namespace nrbf {

// One member of a class record: its name, binary type and the type information that goes
// with that type (a primitive type, or a class name for SystemClass).
struct MemberSpec {
    std::string_view name;
    BinaryType type;
    PrimitiveType primitive = PrimitiveType::None;
    std::string_view className = {};
};

// Appends records to a byte buffer. It knows the layout of each record, not which records
// make a valid graph: the caller writes them in order and chooses the ids.
class NrbfWriter {
public:
    explicit NrbfWriter(size_t reserve = 0) { out_.reserve(reserve); }

    const std::string& bytes() const { return out_; }
    std::string take() { return std::move(out_); }

    void header(int32_t rootId, int32_t headerId);
    void library(int32_t id, std::string_view name);
    void classWithMembersAndTypes(int32_t id, std::string_view name,
                                  std::span<const MemberSpec> members, int32_t libraryId);
    void systemClassWithMembersAndTypes(int32_t id, std::string_view name,
                                        std::span<const MemberSpec> members);
    void classWithId(int32_t id, int32_t metadataId);
    void string(int32_t id, std::string_view text);
    // A single-dimension BinaryArray of class elements; `length` element records follow.
    void binaryArrayOfClass(int32_t id, int32_t length, std::string_view elementClass);
    void arraySingleInt32(int32_t id, std::span<const int32_t> values, int32_t length);
    // `length` element records follow.
    void arraySingleStringHeader(int32_t id, int32_t length);
    void memberReference(int32_t id);
    // `count` empty slots in the shortest of the three null forms.
    void nulls(int32_t count);
    void messageEnd();

    // Member values written without a record of their own (Primitive members).
    void int32(int32_t v);
    void boolean(bool v) { out_.push_back(v ? 1 : 0); }

    // Bytes already laid out as records.
    void raw(std::string_view bytes) { out_.append(bytes); }

    // Length-prefixed text: a 7-bit variable-length byte count, then the UTF-8 bytes.
    void lengthPrefixed(std::string_view text);

private:
    void record(RecordType t) { out_.push_back(static_cast<char>(t)); }
    void byte(uint8_t v) { out_.push_back(static_cast<char>(v)); }
    void classInfo(int32_t id, std::string_view name, std::span<const MemberSpec> members);
    void memberTypes(std::span<const MemberSpec> members);

    std::string out_;
};

}  // namespace nrbf
