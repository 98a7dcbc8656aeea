#pragma once
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "save/nrbf/NrbfTypes.h"

namespace nrbf {

// A member or array element: nothing, a primitive, or a reference to an object by id.
// Objects written inline where a value stands are kept in the graph and referenced here.
struct Value {
    enum class Kind : uint8_t { Null, Primitive, Reference };
    Kind kind = Kind::Null;
    PrimitiveType type = PrimitiveType::None;
    int32_t ref = 0;    // Reference: the object id; Char, Decimal, String: index into texts
    uint64_t bits = 0;  // fixed-width primitives, zero-extended little-endian

    bool isInt32() const { return kind == Kind::Primitive && type == PrimitiveType::Int32; }
    int32_t int32() const { return static_cast<int32_t>(static_cast<uint32_t>(bits)); }
};

struct MemberType {
    BinaryType type;
    PrimitiveType primitive;  // for Primitive and PrimitiveArray members
};

// The name and member layout of a class, shared by the objects of that class. Its member
// names and types stand in NrbfGraph::memberNames and memberTypes from `firstMember` on.
struct ClassInfo {
    std::string_view name;
    int32_t libraryId = 0;  // 0 for system classes
    bool typed = false;     // member types were given; otherwise every value is a record
    uint32_t firstMember = 0, memberCount = 0;
};

struct Object {
    enum class Kind : uint8_t { Class, String, PrimitiveArray, RecordArray };
    Kind kind = Kind::Class;
    PrimitiveType elementType = PrimitiveType::None;  // PrimitiveArray
    int32_t id = 0;
    uint32_t classIndex = 0;  // Class: into NrbfGraph::classes
    uint32_t length = 0;      // arrays: the number of slots
    // Class: its member values, in member order, in NrbfGraph::values. RecordArray (and
    // Char or Decimal primitive arrays): the slots that hold something, in slot order, in
    // NrbfGraph::elements; empty slots are not stored, so a long null run costs nothing.
    uint32_t first = 0, count = 0;
    std::string_view text;  // String: the text; fixed-width PrimitiveArray: the raw elements
};

// A decoded record stream: the objects by id, the root id and the libraries. Generic: it
// never creates anything from the class names it holds. Its texts point into the bytes it
// was read from, which must outlive it.
class NrbfGraph {
public:
    int32_t rootId = 0;
    std::vector<ClassInfo> classes;
    std::vector<std::string_view> memberNames;
    std::vector<MemberType> memberTypes;  // parallel to memberNames; for untyped classes unused
    std::vector<Object> objects;
    std::vector<Value> values;
    std::vector<std::pair<uint32_t, Value>> elements;
    std::vector<std::string_view> texts;  // of Char, Decimal and String primitives
    std::vector<std::pair<int32_t, std::string_view>> libraries;

    // Empties the graph, keeping its storage for the next read.
    void clear();
    // Builds the id index; false when two objects share an id (`duplicate` gets it).
    bool index(int32_t* duplicate);
    const Object* find(int32_t id) const {
        if (!dense_.empty()) {
            auto i = static_cast<size_t>(static_cast<uint32_t>(id));
            return i < dense_.size() && dense_[i] ? &objects[dense_[i] - 1] : nullptr;
        }
        return findSorted(id);
    }
    const Object* root() const { return find(rootId); }
    const ClassInfo& classOf(const Object& o) const { return classes[o.classIndex]; }
    const std::string_view* libraryName(int32_t id) const;

    const Value& member(const Object& o, size_t i) const { return values[o.first + i]; }
    // Position of the class's first member of that name, or -1.
    int memberIndex(const ClassInfo& c, std::string_view name) const {
        for (uint32_t i = 0; i < c.memberCount; ++i)
            if (memberNames[c.firstMember + i] == name) return static_cast<int>(i);
        return -1;
    }
    // Element `i` of an Int32 primitive array.
    static int32_t int32At(const Object& o, uint32_t i) {
        // The file is little-endian; so is every machine this game runs on.
        static_assert(std::endian::native == std::endian::little);
        int32_t v;
        std::memcpy(&v, o.text.data() + static_cast<size_t>(i) * 4, 4);
        return v;
    }
    // Element `i` of a record array: null when the slot is empty.
    const Value* elementAt(const Object& o, uint32_t i) const;

private:
    const Object* findSorted(int32_t id) const;
    // Ids are small and dense in any real file: then a table by id, else a sorted list.
    std::vector<uint32_t> dense_;  // object position + 1, 0 for none
    std::vector<std::pair<int32_t, uint32_t>> sorted_;
};

}  // namespace nrbf
