#include "save/nrbf/NrbfReader.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace nrbf {
namespace {

struct Failure {
    std::string reason;
};

// Well-formed UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool validUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t n;
        uint32_t cp;
        if (c >= 0xc2 && c <= 0xdf) {
            n = 1;
            cp = c & 0x1f;
        } else if (c >= 0xe0 && c <= 0xef) {
            n = 2;
            cp = c & 0x0f;
        } else if (c >= 0xf0 && c <= 0xf4) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (s.size() - i - 1 < n) return false;
        for (size_t k = 1; k <= n; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xc0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3f);
        }
        if ((n == 2 && (cp < 0x800 || (cp >= 0xd800 && cp <= 0xdfff))) ||
            (n == 3 && (cp < 0x10000 || cp > 0x10ffff)))
            return false;
        i += n + 1;
    }
    return true;
}

// Bytes of one element of a fixed-width primitive; 0 for the variable-width ones.
size_t widthOf(PrimitiveType t) {
    switch (t) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
        return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
        return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
        return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
        return 8;
    default:
        return 0;
    }
}

enum class Slot { Member, Element };

class Parser {
public:
    explicit Parser(std::string_view in) : in_(in) {}

    NrbfGraph run() {
        if (in_.empty() || in_[0] != static_cast<char>(RecordType::SerializedStreamHeader))
            fail("no stream header");
        ++pos_;
        graph_.rootId = i32();
        i32();  // header id: carries nothing for a reader
        int32_t major = i32();
        int32_t minor = i32();
        if (major != 1 || minor != 0)
            fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
        for (;;) {
            size_t at = pos_;
            auto type = static_cast<RecordType>(u8());
            if (type == RecordType::MessageEnd) break;
            if (type == RecordType::BinaryLibrary) {
                readLibrary();
                continue;
            }
            if (!isObjectRecord(type)) fail(unexpected(type, at));
            readObject(type, at);
        }
        if (pos_ != in_.size()) fail("bytes after the message end at byte " + std::to_string(pos_));
        finish();
        return std::move(graph_);
    }

private:
    [[noreturn]] void fail(std::string reason) { throw Failure{std::move(reason)}; }

    std::string unexpected(RecordType type, size_t at) const {
        auto code = static_cast<unsigned>(type);
        bool known = code <= static_cast<unsigned>(RecordType::ArraySingleString);
        return std::string(known ? "unexpected" : "unknown") + " record type " + std::to_string(code) +
               " at byte " + std::to_string(at);
    }

    void need(size_t n) {
        if (n > in_.size() - pos_) fail("cut short at byte " + std::to_string(in_.size()));
    }

    uint8_t u8() {
        need(1);
        return static_cast<uint8_t>(in_[pos_++]);
    }

    uint64_t fixed(size_t n) {
        need(n);
        uint64_t v = 0;
        for (size_t i = 0; i < n; ++i) v |= static_cast<uint64_t>(static_cast<uint8_t>(in_[pos_ + i])) << (8 * i);
        pos_ += n;
        return v;
    }

    int32_t i32() { return static_cast<int32_t>(static_cast<uint32_t>(fixed(4))); }

    // A count or length that must be >= 0.
    uint32_t count(const char* what) {
        int32_t v = i32();
        if (v < 0) fail(std::string("negative ") + what + " at byte " + std::to_string(pos_ - 4));
        return static_cast<uint32_t>(v);
    }

    size_t remaining() const { return in_.size() - pos_; }

    std::string_view lengthPrefixedView() {
        size_t at = pos_;
        uint32_t len = 0;
        for (int shift = 0;; shift += 7) {
            if (shift > 28) fail("bad text length at byte " + std::to_string(at));
            uint8_t b = u8();
            if (shift == 28 && (b & 0xf8)) fail("bad text length at byte " + std::to_string(at));
            len |= static_cast<uint32_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) break;
        }
        need(len);
        std::string_view s = in_.substr(pos_, len);
        if (!validUtf8(s)) fail("text is not UTF-8 at byte " + std::to_string(pos_));
        pos_ += len;
        return s;
    }

    std::string lengthPrefixed() { return std::string(lengthPrefixedView()); }

    PrimitiveType primitiveType(bool forArray) {
        size_t at = pos_;
        uint8_t c = u8();
        bool ok = (c >= 1 && c <= 16 && c != 4) || (!forArray && c == 18);
        if (!ok) fail("bad primitive type " + std::to_string(c) + " at byte " + std::to_string(at));
        return static_cast<PrimitiveType>(c);
    }

    int32_t objectId() {
        int32_t id = i32();
        if (id == 0) fail("object id 0 at byte " + std::to_string(pos_ - 4));
        return id;
    }

    Value primitive(PrimitiveType t) {
        Value v;
        v.kind = Value::Kind::Primitive;
        v.type = t;
        if (size_t w = widthOf(t)) {
            v.bits = fixed(w);
        } else if (t == PrimitiveType::Char) {
            size_t at = pos_;
            auto lead = static_cast<uint8_t>(u8());
            size_t n = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : 2;
            need(n - 1);
            v.text.assign(in_.substr(at, n));
            pos_ = at + n;
            if (!validUtf8(v.text)) fail("bad char at byte " + std::to_string(at));
        } else {
            v.text = lengthPrefixed();  // Decimal, String
        }
        return v;
    }

    static bool isObjectRecord(RecordType t) {
        switch (t) {
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryObjectString:
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
            return true;
        default:
            return false;
        }
    }

    void readLibrary() {
        int32_t id = objectId();
        std::string name = lengthPrefixed();
        if (!libraries_.emplace(id, static_cast<uint32_t>(graph_.libraries.size())).second)
            fail("duplicate library id " + std::to_string(id));
        graph_.libraries.emplace_back(id, std::move(name));
    }

    void checkLibrary(int32_t id) {
        if (!libraries_.count(id)) fail("unknown library id " + std::to_string(id));
    }

    // One value in a member or array slot. `nulls` gets the number of empty slots a null
    // record stands for (0 when the value is something).
    Value value(Slot slot, uint32_t* nulls) {
        *nulls = 0;
        for (;;) {
            size_t at = pos_;
            auto type = static_cast<RecordType>(u8());
            switch (type) {
            case RecordType::BinaryLibrary:
                readLibrary();
                continue;
            case RecordType::MemberPrimitiveTyped:
                return primitive(primitiveType(false));
            case RecordType::MemberReference: {
                Value v;
                v.kind = Value::Kind::Reference;
                v.ref = i32();
                return v;
            }
            case RecordType::ObjectNull:
                *nulls = 1;
                return {};
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple:
                if (slot != Slot::Element) fail(unexpected(type, at));
                *nulls = type == RecordType::ObjectNullMultiple256 ? u8() : count("null count");
                if (*nulls == 0) fail("empty null run at byte " + std::to_string(at));
                return {};
            default:
                if (!isObjectRecord(type)) fail(unexpected(type, at));
                Value v;
                v.kind = Value::Kind::Reference;
                v.ref = readObject(type, at);
                return v;
            }
        }
    }

    struct Depth {
        explicit Depth(Parser& p, size_t at) : p(p) {
            if (++p.depth_ > NrbfReader::kMaxDepth)
                p.fail("nesting deeper than " + std::to_string(NrbfReader::kMaxDepth) + " at byte " +
                       std::to_string(at));
        }
        ~Depth() { --p.depth_; }
        Parser& p;
    };

    int32_t readObject(RecordType type, size_t at) {
        Depth depth(*this, at);
        Object o;
        switch (type) {
        case RecordType::ClassWithId: {
            o.id = objectId();
            int32_t meta = i32();
            auto it = metadata_.find(meta);
            if (it == metadata_.end()) fail("class metadata " + std::to_string(meta) + " not defined before byte " + std::to_string(at));
            o.classIndex = it->second;
            members(o);
            break;
        }
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
            classRecord(type, o);
            break;
        case RecordType::BinaryObjectString:
            o.kind = Object::Kind::String;
            o.id = objectId();
            o.text = lengthPrefixed();
            break;
        case RecordType::ArraySinglePrimitive: {
            o.id = objectId();
            uint32_t length = count("array length");
            primitiveArray(o, length, primitiveType(true));
            break;
        }
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
            o.id = objectId();
            recordArray(o, count("array length"));
            break;
        case RecordType::BinaryArray:
            binaryArray(o);
            break;
        default:
            fail(unexpected(type, at));
        }
        int32_t id = o.id;
        graph_.objects.push_back(std::move(o));
        return id;
    }

    void classRecord(RecordType type, Object& o) {
        o.id = objectId();
        ClassInfo info;
        info.name = lengthPrefixed();
        uint32_t n = count("member count");
        if (n > remaining()) fail("member count " + std::to_string(n) + " too large for the file");
        info.memberNames.reserve(n);
        for (uint32_t i = 0; i < n; ++i) info.memberNames.push_back(lengthPrefixed());
        info.typed = type == RecordType::SystemClassWithMembersAndTypes ||
                     type == RecordType::ClassWithMembersAndTypes;
        if (info.typed) {
            need(n);
            info.memberTypes.resize(n);
            info.memberPrimitives.assign(n, PrimitiveType::None);
            for (uint32_t i = 0; i < n; ++i) {
                uint8_t b = u8();
                if (b > static_cast<uint8_t>(BinaryType::PrimitiveArray))
                    fail("bad member type " + std::to_string(b) + " at byte " + std::to_string(pos_ - 1));
                info.memberTypes[i] = static_cast<BinaryType>(b);
            }
            for (uint32_t i = 0; i < n; ++i) typeInfo(info.memberTypes[i], &info.memberPrimitives[i]);
        }
        if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes) {
            info.libraryId = i32();
            checkLibrary(info.libraryId);
        }
        o.classIndex = static_cast<uint32_t>(graph_.classes.size());
        graph_.classes.push_back(std::move(info));
        if (!metadata_.emplace(o.id, o.classIndex).second) fail("duplicate object id " + std::to_string(o.id));
        members(o);
    }

    // The additional information that goes with a binary type.
    void typeInfo(BinaryType t, PrimitiveType* prim) {
        switch (t) {
        case BinaryType::Primitive:
            *prim = primitiveType(false);
            if (*prim == PrimitiveType::String) fail("string as a primitive member at byte " + std::to_string(pos_ - 1));
            break;
        case BinaryType::PrimitiveArray:
            *prim = primitiveType(true);
            break;
        case BinaryType::SystemClass:
            lengthPrefixedView();
            break;
        case BinaryType::Class:
            lengthPrefixedView();
            checkLibrary(i32());
            break;
        default:
            break;
        }
    }

    void members(Object& o) {
        // Index `classes` afresh for every member: reading a nested record may grow it.
        const uint32_t ci = o.classIndex;
        const size_t n = graph_.classes[ci].memberNames.size();
        o.kind = Object::Kind::Class;
        // A repeated class (ClassWithId) costs no bytes of its own, so reserve only what a
        // small class needs and let the values read grow the rest.
        o.values.reserve(std::min<size_t>(n, 16));
        for (size_t i = 0; i < n; ++i) {
            const ClassInfo& info = graph_.classes[ci];
            if (info.typed && info.memberTypes[i] == BinaryType::Primitive) {
                PrimitiveType t = info.memberPrimitives[i];
                o.values.push_back(primitive(t));
            } else {
                uint32_t nulls;
                o.values.push_back(value(Slot::Member, &nulls));
            }
        }
    }

    void primitiveArray(Object& o, uint32_t length, PrimitiveType t) {
        o.kind = Object::Kind::PrimitiveArray;
        o.elementType = t;
        o.length = length;
        size_t w = widthOf(t);
        if (w) {
            if (static_cast<uint64_t>(length) * w > remaining())
                fail("array of " + std::to_string(length) + " elements longer than the file");
            o.text.assign(in_.substr(pos_, length * w));
            pos_ += length * w;
            return;
        }
        // Char or Decimal elements: at least one byte each.
        if (length > remaining()) fail("array of " + std::to_string(length) + " elements longer than the file");
        for (uint32_t i = 0; i < length; ++i) o.elements.emplace_back(i, primitive(t));
    }

    void recordArray(Object& o, uint32_t length) {
        o.kind = Object::Kind::RecordArray;
        o.length = length;
        // Grow only with what the file really holds: a long null run or a hostile length
        // must not reserve memory up front.
        o.elements.reserve(std::min<size_t>(length, 8));
        uint32_t slot = 0;
        while (slot < length) {
            size_t at = pos_;
            uint32_t nulls;
            Value v = value(Slot::Element, &nulls);
            if (nulls) {
                if (nulls > length - slot) fail("null run past the array's end at byte " + std::to_string(at));
                slot += nulls;
            } else {
                o.elements.emplace_back(slot++, std::move(v));
            }
        }
    }

    void binaryArray(Object& o) {
        o.id = objectId();
        size_t at = pos_;
        uint8_t kind = u8();
        if (kind > static_cast<uint8_t>(BinaryArrayType::RectangularOffset))
            fail("bad array kind " + std::to_string(kind) + " at byte " + std::to_string(at));
        uint32_t rank = count("array rank");
        if (rank == 0 || rank > 32) fail("bad array rank " + std::to_string(rank));
        uint64_t total = 1;
        for (uint32_t i = 0; i < rank; ++i) {
            total *= count("array length");
            if (total > 0x7fffffff) fail("array too large");
        }
        auto k = static_cast<BinaryArrayType>(kind);
        if (k == BinaryArrayType::SingleOffset || k == BinaryArrayType::JaggedOffset ||
            k == BinaryArrayType::RectangularOffset)
            for (uint32_t i = 0; i < rank; ++i) i32();  // lower bounds: the slots count the same
        uint8_t b = u8();
        if (b > static_cast<uint8_t>(BinaryType::PrimitiveArray))
            fail("bad element type " + std::to_string(b) + " at byte " + std::to_string(pos_ - 1));
        auto elementType = static_cast<BinaryType>(b);
        PrimitiveType prim = PrimitiveType::None;
        typeInfo(elementType, &prim);
        if (elementType == BinaryType::Primitive)
            primitiveArray(o, static_cast<uint32_t>(total), prim);
        else
            recordArray(o, static_cast<uint32_t>(total));
    }

    void finish() {
        int32_t dup = 0;
        if (!graph_.index(&dup)) fail("duplicate object id " + std::to_string(dup));
        auto check = [&](const Value& v) {
            if (v.kind == Value::Kind::Reference && !graph_.find(v.ref))
                fail("reference to missing object " + std::to_string(v.ref));
        };
        for (const Object& o : graph_.objects) {
            for (const Value& v : o.values) check(v);
            for (const auto& e : o.elements) check(e.second);
        }
        if (!graph_.root()) fail("root object " + std::to_string(graph_.rootId) + " is missing");
    }

    std::string_view in_;
    size_t pos_ = 0;
    int depth_ = 0;
    NrbfGraph graph_;
    std::unordered_map<int32_t, uint32_t> metadata_;   // class object id -> class
    std::unordered_map<int32_t, uint32_t> libraries_;  // library id -> position
};

}  // namespace

std::optional<NrbfGraph> NrbfReader::read(std::string_view bytes, std::string* error) {
    try {
        return Parser(bytes).run();
    } catch (const Failure& f) {
        if (error) *error = f.reason;
        return std::nullopt;
    }
}

}  // namespace nrbf
