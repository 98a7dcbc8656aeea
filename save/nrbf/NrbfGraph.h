#pragma once
#include <cstdint>
#include <string>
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
    int32_t ref = 0;
    uint64_t bits = 0;  // fixed-width primitives, zero-extended little-endian
    std::string text;   // Char, Decimal and String primitives

    bool isInt32() const { return kind == Kind::Primitive && type == PrimitiveType::Int32; }
    int32_t int32() const { return static_cast<int32_t>(static_cast<uint32_t>(bits)); }
};

// The name and member layout of a class, shared by the objects of that class.
struct ClassInfo {
    std::string name;
    int32_t libraryId = 0;  // 0 for system classes
    bool typed = false;     // member types were given; otherwise every value is a record
    std::vector<std::string> memberNames;
    std::vector<BinaryType> memberTypes;
    std::vector<PrimitiveType> memberPrimitives;  // for Primitive members

    // Position of the first member of that name, or -1.
    int memberIndex(std::string_view member) const;
};

struct Object {
    enum class Kind : uint8_t { Class, String, PrimitiveArray, RecordArray };
    Kind kind = Kind::Class;
    int32_t id = 0;
    uint32_t classIndex = 0;    // Class: into NrbfGraph::classes
    std::vector<Value> values;  // Class: member values in member order
    std::string text;           // String: the text; PrimitiveArray: raw fixed-width elements
    PrimitiveType elementType = PrimitiveType::None;  // PrimitiveArray
    uint32_t length = 0;                              // arrays
    // RecordArray (and Char primitive arrays): the slots that hold something, in slot
    // order; empty slots are not stored, so a long run of nulls costs nothing.
    std::vector<std::pair<uint32_t, Value>> elements;

    // Element `i` of an Int32 primitive array.
    int32_t int32At(uint32_t i) const;
    // Element `i` of a record array: null when the slot is empty.
    const Value* elementAt(uint32_t i) const;
};

// A decoded record stream: the objects by id, the root id and the libraries. Generic: it
// never creates anything from the class names it holds.
class NrbfGraph {
public:
    int32_t rootId = 0;
    std::vector<ClassInfo> classes;
    std::vector<Object> objects;
    std::vector<std::pair<int32_t, std::string>> libraries;

    // Sorts the id index; false when two objects share an id (`duplicate` gets it).
    bool index(int32_t* duplicate);
    const Object* find(int32_t id) const;
    const Object* root() const { return find(rootId); }
    const ClassInfo& classOf(const Object& o) const { return classes[o.classIndex]; }
    const std::string* libraryName(int32_t id) const;

private:
    std::vector<std::pair<int32_t, uint32_t>> byId_;
};

}  // namespace nrbf
