/*
 * Builds a record stream by appending to one string: each record is a type byte followed by its
 * fields, with names and texts length-prefixed. Nothing already written is patched, so the order
 * of calls is the order of bytes: the header first, member values or element records straight
 * after the record they belong to, the message end last. Both full class records share classInfo
 * and memberTypes; only the non-system one ends with a library id.
 */
#include "save/nrbf/NrbfWriter.h"

#include <bit>
#include <cstring>

namespace nrbf {

void NrbfWriter::int32(int32_t v) {
    // The bytes are copied as they lie in memory, so a big-endian build must fail here instead of
    // writing swapped numbers.
    static_assert(std::endian::native == std::endian::little);
    char b[4];
    std::memcpy(b, &v, 4);
    out_.append(b, 4);
}

void NrbfWriter::lengthPrefixed(std::string_view text) {
    auto n = static_cast<uint32_t>(text.size());
    // Seven bits go out per byte, lowest first, with the high bit set while more follow: 300
    // becomes 0xac 0x02. The test comes after the write, so an empty text still gets its single
    // zero byte.
    do {
        uint8_t b = n & 0x7f;
        n >>= 7;
        byte(n ? (b | 0x80) : b);
    } while (n);
    out_.append(text);
}

void NrbfWriter::header(int32_t rootId, int32_t headerId) {
    record(RecordType::SerializedStreamHeader);
    int32(rootId);
    int32(headerId);
    int32(1);  // major version
    int32(0);  // minor version
}

void NrbfWriter::library(int32_t id, std::string_view name) {
    record(RecordType::BinaryLibrary);
    int32(id);
    lengthPrefixed(name);
}

void NrbfWriter::classInfo(int32_t id, std::string_view name, std::span<const MemberSpec> members) {
    int32(id);
    lengthPrefixed(name);
    int32(static_cast<int32_t>(members.size()));
    for (const auto& m : members) lengthPrefixed(m.name);
}

void NrbfWriter::memberTypes(std::span<const MemberSpec> members) {
    for (const auto& m : members) byte(static_cast<uint8_t>(m.type));
    // A second pass, because the layout wants all the type bytes together first and then the extra
    // information, in the same member order.
    for (const auto& m : members) {
        switch (m.type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            byte(static_cast<uint8_t>(m.primitive));
            break;
        case BinaryType::SystemClass:
            lengthPrefixed(m.className);
            break;
        default:
            break;  // String, Object, ObjectArray, StringArray carry nothing; Class is unused
        }
    }
}

void NrbfWriter::classWithMembersAndTypes(int32_t id, std::string_view name,
                                          std::span<const MemberSpec> members, int32_t libraryId) {
    record(RecordType::ClassWithMembersAndTypes);
    classInfo(id, name, members);
    memberTypes(members);
    int32(libraryId);
}

void NrbfWriter::systemClassWithMembersAndTypes(int32_t id, std::string_view name,
                                                std::span<const MemberSpec> members) {
    record(RecordType::SystemClassWithMembersAndTypes);
    classInfo(id, name, members);
    memberTypes(members);
}

// Repeats neither names nor types: a reader takes them from the earlier class record whose id is
// metadataId.
void NrbfWriter::classWithId(int32_t id, int32_t metadataId) {
    record(RecordType::ClassWithId);
    int32(id);
    int32(metadataId);
}

void NrbfWriter::string(int32_t id, std::string_view text) {
    record(RecordType::BinaryObjectString);
    int32(id);
    lengthPrefixed(text);
}

void NrbfWriter::binaryArrayOfClass(int32_t id, int32_t length, std::string_view elementClass) {
    record(RecordType::BinaryArray);
    int32(id);
    byte(static_cast<uint8_t>(BinaryArrayType::Single));
    int32(1);  // rank
    int32(length);
    byte(static_cast<uint8_t>(BinaryType::SystemClass));
    lengthPrefixed(elementClass);
}

// The length is the full capacity and must not be below values.size(). Three values with length 8
// give 12 bytes of content and 20 of zeros.
void NrbfWriter::arraySingleInt32(int32_t id, std::span<const int32_t> values, int32_t length) {
    record(RecordType::ArraySinglePrimitive);
    int32(id);
    int32(length);
    byte(static_cast<uint8_t>(PrimitiveType::Int32));
    // Little-endian on disk and in memory: the values go in one copy.
    static_assert(std::endian::native == std::endian::little);
    out_.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(int32_t));
    // Capacity past the content is written as zeros.
    out_.append(static_cast<size_t>(length - static_cast<int32_t>(values.size())) * 4, '\0');
}

void NrbfWriter::arraySingleStringHeader(int32_t id, int32_t length) {
    record(RecordType::ArraySingleString);
    int32(id);
    int32(length);
}

void NrbfWriter::memberReference(int32_t id) {
    record(RecordType::MemberReference);
    int32(id);
}

void NrbfWriter::nulls(int32_t count) {
    if (count <= 0) return;
    if (count == 1) {
        record(RecordType::ObjectNull);
    } else if (count < 256) {
        // The count is one byte here, so 255 is the most it can hold; 256 would wrap to 0 and
        // needs the four-byte form.
        record(RecordType::ObjectNullMultiple256);
        byte(static_cast<uint8_t>(count));
    } else {
        record(RecordType::ObjectNullMultiple);
        int32(count);
    }
}

void NrbfWriter::messageEnd() { record(RecordType::MessageEnd); }

}  // namespace nrbf
