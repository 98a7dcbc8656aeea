/*
 * Decodes a binary record stream into an NrbfGraph in one forward pass, or gives a reason for
 * refusing it. The parser checks the header, reads top-level records up to the message end, and
 * then checks the ids and references of the finished graph. Reading an object and reading a value
 * call each other for nested records, so an inner object enters the graph before the one that
 * holds it. Errors travel as a Failure exception up to NrbfReader::read(), which turns them into
 * false and a text. Texts and fixed-width arrays are views into the input, which therefore has to
 * outlive the graph.
 */
#include "save/nrbf/NrbfReader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>

#include "save/nrbf/IdMap.h"
#include "save/nrbf/Utf8.h"

namespace nrbf {
namespace {

// Carries the reason from Parser::fail() to NrbfReader::read(), the one place that catches it.
struct Failure {
    std::string reason;
};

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

// Tells value() where the value stands: a run of several nulls can fill array elements, but a
// member takes exactly one value.
enum class Slot { Member, Element };

// Lists a read gathers values in while the records nested in them are read; kept per
// thread so that a load does not allocate them afresh.
struct Scratch {
    // One list per nesting depth, indexed by Parser::depth_.
    std::vector<std::vector<std::pair<uint32_t, Value>>> elements;
};

// Serves for a single stream: the position, the depth and the id maps start empty and are not
// reset. The graph must be cleared beforehand, because positions are taken from the current sizes
// of its lists.
class Parser {
public:
    Parser(std::string_view in, NrbfGraph& graph, Scratch& scratch)
        : in_(in), graph_(graph), elementScratch_(scratch.elements) {}

    void run() {
        // Room for a real save's objects without regrowing; more grow as they come.
        graph_.objects.reserve(std::min<size_t>(in_.size() / 24 + 8, 1024));
        graph_.values.reserve(std::min<size_t>(in_.size() / 24 + 16, 1024));
        graph_.elements.reserve(std::min<size_t>(in_.size() / 48 + 8, 512));
        // The first byte is tested before anything is consumed, so an empty input and a wrong
        // first byte give the same message.
        if (in_.empty() || in_[0] != static_cast<char>(RecordType::SerializedStreamHeader))
            fail("no stream header");
        ++pos_;
        // Only stored here, since the root object comes later in the stream; finish() checks that
        // it exists.
        graph_.rootId = i32();
        i32();  // header id: carries nothing for a reader
        int32_t major = i32();
        int32_t minor = i32();
        if (major != 1 || minor != 0)
            fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
        for (;;) {
            // Taken before the type byte is consumed, so that messages name the start of the
            // record.
            size_t at = pos_;
            auto type = static_cast<RecordType>(u8());
            if (type == RecordType::MessageEnd) break;
            if (type == RecordType::BinaryLibrary) {
                readLibrary();
                continue;
            }
            // Nulls, references and bare primitives are refused at the top level, where there is
            // no slot for them to fill.
            if (!isObjectRecord(type)) fail(unexpected(type, at));
            readObject(type, at);
        }
        if (pos_ != in_.size()) fail("bytes after the message end at byte " + std::to_string(pos_));
        finish();
    }

private:
    [[noreturn]] void fail(std::string reason) { throw Failure{std::move(reason)}; }

    std::string unexpected(RecordType type, size_t at) const {
        auto code = static_cast<unsigned>(type);
        // A code up to ArraySingleString is reported as unexpected in its place, a higher one as
        // unknown.
        bool known = code <= static_cast<unsigned>(RecordType::ArraySingleString);
        return std::string(known ? "unexpected" : "unknown") + " record type " + std::to_string(code) +
               " at byte " + std::to_string(at);
    }

    void need(size_t n) {
        // Compares with what is left instead of adding n to pos_, so a huge n cannot wrap around.
        // The subtraction cannot wrap either, as pos_ never passes the end.
        if (n > in_.size() - pos_) fail("cut short at byte " + std::to_string(in_.size()));
    }

    uint8_t u8() {
        need(1);
        return static_cast<uint8_t>(in_[pos_++]);
    }

    // A little-endian value of n <= 8 bytes (the file's order is the machine's).
    uint64_t fixed(size_t n) {
        need(n);
        const char* p = in_.data() + pos_;
        pos_ += n;
        // Constant sizes let the copies compile to single loads.
        switch (n) {
        case 1:
            return static_cast<uint8_t>(*p);
        case 2: {
            uint16_t v;
            std::memcpy(&v, p, 2);
            return v;
        }
        case 4: {
            uint32_t v;
            std::memcpy(&v, p, 4);
            return v;
        }
        // Callers pass a width from widthOf(), so 8 is the one left for this case.
        default: {
            uint64_t v;
            std::memcpy(&v, p, 8);
            return v;
        }
        }
    }

    int32_t i32() {
        need(4);
        int32_t v;
        // Copied byte by byte because the number may start at any address, aligned or not.
        std::memcpy(&v, in_.data() + pos_, 4);
        pos_ += 4;
        return v;
    }

    // A count or length that must be >= 0.
    uint32_t count(const char* what) {
        int32_t v = i32();
        // pos_ already stands behind the number, so 4 is taken off to name where it began.
        if (v < 0) fail(std::string("negative ") + what + " at byte " + std::to_string(pos_ - 4));
        return static_cast<uint32_t>(v);
    }

    size_t remaining() const { return in_.size() - pos_; }

    // Returns a view into the input, not a copy. The position in the message is that of the first
    // text byte, after the length.
    std::string_view lengthPrefixedView() {
        std::string_view s = lengthPrefixedBytes();
        if (!Utf8::valid(s)) fail("text is not UTF-8 at byte " + std::to_string(pos_ - s.size()));
        return s;
    }

    // A length-prefixed text that is not kept (the class names of member types).
    void skipLengthPrefixed() { lengthPrefixedBytes(); }

    // The length comes in groups of seven bits, lowest first, and a set high bit says that another
    // byte follows. The bytes 0xAC 0x02 give 0x2C + (2 << 7) = 44 + 256 = 300.
    std::string_view lengthPrefixedBytes() {
        size_t at = pos_;
        uint32_t len = 0;
        for (int shift = 0;; shift += 7) {
            if (shift > 28) fail("bad text length at byte " + std::to_string(at));
            uint8_t b = u8();
            // The fifth byte may add just bits 28 to 30, so 7 is its largest value. That keeps the
            // length within 0x7fffffff and also refuses a sixth byte.
            if (shift == 28 && (b & 0xf8)) fail("bad text length at byte " + std::to_string(at));
            len |= static_cast<uint32_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) break;
        }
        // Has to come before substr(), which would silently shorten a text that runs past the end.
        need(len);
        std::string_view s = in_.substr(pos_, len);
        pos_ += len;
        return s;
    }

    // Accepts the codes 1 to 16 except 4, and 18 only where forArray is false. The check comes
    // before the cast, so the rest of the parser meets no other codes.
    PrimitiveType primitiveType(bool forArray) {
        size_t at = pos_;
        uint8_t c = u8();
        bool ok = (c >= 1 && c <= 16 && c != 4) || (!forArray && c == 18);
        if (!ok) fail("bad primitive type " + std::to_string(c) + " at byte " + std::to_string(at));
        return static_cast<PrimitiveType>(c);
    }

    int32_t objectId() {
        int32_t id = i32();
        // Only zero is refused. Negative ids pass, and make NrbfGraph::index() use its sorted
        // list.
        if (id == 0) fail("object id 0 at byte " + std::to_string(pos_ - 4));
        return id;
    }

    // Fixed-width values go into bits, and the others into graph_.texts with their index in ref.
    // The bits are not sign-extended: an Int16 of -1 is kept as 65535.
    Value primitive(PrimitiveType t) {
        Value v;
        v.kind = Value::Kind::Primitive;
        v.type = t;
        if (t == PrimitiveType::Int32) {  // by far the most common
            // The cast through uint32_t keeps the upper half zero: -1 becomes 0xffffffff, which
            // Value::int32() turns back into -1.
            v.bits = static_cast<uint32_t>(i32());
            return v;
        }
        if (size_t w = widthOf(t)) {
            v.bits = fixed(w);
            return v;
        }
        std::string_view text;
        if (t == PrimitiveType::Char) {
            size_t at = pos_;
            auto lead = static_cast<uint8_t>(u8());
            // The lead byte alone gives the length: 0x41 means one byte, 0xC3 two, 0xE2 three and
            // 0xF0 four. Bytes that cannot lead a character also get a length here, and are left
            // for Utf8::valid() to judge.
            size_t n = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : 2;
            need(n - 1);
            text = in_.substr(at, n);
            pos_ = at + n;
            if (!Utf8::valid(text)) fail("bad char at byte " + std::to_string(at));
        } else {
            text = lengthPrefixedView();  // Decimal, String
        }
        // The index is taken before the push, when the size equals the position the text is about
        // to get.
        v.ref = static_cast<int32_t>(graph_.texts.size());
        graph_.texts.push_back(text);
        return v;
    }

    // The records that define an object with an id. Each one listed here needs a case in
    // readObject(), whose default fails.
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

    // A library has to be read before the first class that names it, because checkLibrary() knows
    // only those met so far.
    void readLibrary() {
        int32_t id = objectId();
        std::string_view name = lengthPrefixedView();
        // The map serves as a set here, so the stored 0 has no meaning.
        if (!libraries_.add(id, 0)) fail("duplicate library id " + std::to_string(id));
        graph_.libraries.emplace_back(id, name);
    }

    void checkLibrary(int32_t id) {
        if (!libraries_.find(id)) fail("unknown library id " + std::to_string(id));
    }

    // One value in a member or array slot. `nulls` gets the number of empty slots a null
    // record stands for (0 when the value is something).
    Value value(Slot slot, uint32_t* nulls) {
        *nulls = 0;
        // Loops because a library record may stand in front of the value. It fills no slot, so the
        // next record is read for the same one.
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
                // Left unresolved, as the target may come later in the stream; finish() checks it.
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
                // A run of zero must not get through: the caller would see nulls == 0, take it for
                // a real value and store an empty one.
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

    // Counts the readObject() calls in progress and bounds the recursion, and with it the stack a
    // deeply nested file can use. When the limit is passed the constructor throws, so the
    // destructor does not run and depth_ stays one too high; the parse ends there anyway.
    struct Depth {
        explicit Depth(Parser& p, size_t at) : p(p) {
            if (++p.depth_ > NrbfReader::kMaxDepth)
                p.fail("nesting deeper than " + std::to_string(NrbfReader::kMaxDepth) + " at byte " +
                       std::to_string(at));
        }
        ~Depth() { --p.depth_; }
        Parser& p;
    };

    // Reads the rest of a record whose type byte at `at` is already consumed, and returns the
    // object's id. The object is built in a local and appended last, because nested reads append
    // to graph_.objects and may move its storage.
    int32_t readObject(RecordType type, size_t at) {
        Depth depth(*this, at);
        Object o;
        switch (type) {
        case RecordType::ClassWithId: {
            o.id = objectId();
            int32_t meta = i32();
            // The record names an earlier object whose class record gave the layout, and reuses
            // that layout. A class defined only later in the stream is not found.
            const uint32_t* cls = metadata_.find(meta);
            if (!cls)
                fail("class metadata " + std::to_string(meta) + " not defined before byte " + std::to_string(at));
            o.classIndex = *cls;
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
            o.text = lengthPrefixedView();
            break;
        case RecordType::ArraySinglePrimitive: {
            o.id = objectId();
            // Read in a statement of its own because the length precedes the type in the stream,
            // and C++ does not promise to evaluate call arguments from left to right.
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
        graph_.objects.push_back(o);
        return o.id;
    }

    // Reads in stream order: id, name, member names, then types, library id and values where the
    // record has them. The class is registered under the object's id, which later ClassWithId
    // records refer to.
    void classRecord(RecordType type, Object& o) {
        o.id = objectId();
        ClassInfo info;
        info.name = lengthPrefixedView();
        uint32_t n = count("member count");
        // Each name takes at least its one length byte, so a count above the remaining bytes
        // cannot be genuine. Checking first avoids growing the lists for it.
        if (n > remaining()) fail("member count " + std::to_string(n) + " too large for the file");
        info.firstMember = static_cast<uint32_t>(graph_.memberNames.size());
        info.memberCount = n;
        for (uint32_t i = 0; i < n; ++i) graph_.memberNames.push_back(lengthPrefixedView());
        info.typed = type == RecordType::SystemClassWithMembersAndTypes ||
                     type == RecordType::ClassWithMembersAndTypes;
        // Done for untyped classes too, so that firstMember + i fits both lists whatever classes
        // came before.
        graph_.memberTypes.resize(graph_.memberNames.size(), MemberType{BinaryType::Object, PrimitiveType::None});
        if (info.typed) {
            need(n);
            for (uint32_t i = 0; i < n; ++i) {
                uint8_t b = u8();
                if (b > static_cast<uint8_t>(BinaryType::PrimitiveArray))
                    fail("bad member type " + std::to_string(b) + " at byte " + std::to_string(pos_ - 1));
                graph_.memberTypes[info.firstMember + i].type = static_cast<BinaryType>(b);
            }
            // A second pass is needed because the type bytes of all members come first, and their
            // additional information follows in the same order.
            for (uint32_t i = 0; i < n; ++i) {
                MemberType& m = graph_.memberTypes[info.firstMember + i];
                typeInfo(m.type, &m.primitive);
            }
        }
        if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes) {
            info.libraryId = i32();
            checkLibrary(info.libraryId);
        }
        o.classIndex = static_cast<uint32_t>(graph_.classes.size());
        graph_.classes.push_back(info);
        // Must come before members(): an object nested in this one may be of the same class, like
        // the next node of a linked list, and looks the layout up here.
        if (!metadata_.add(o.id, o.classIndex)) fail("duplicate object id " + std::to_string(o.id));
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
            skipLengthPrefixed();
            break;
        case BinaryType::Class:
            // The class name is dropped, but its library must still be known.
            skipLengthPrefixed();
            checkLibrary(i32());
            break;
        default:
            break;
        }
    }

    // Values are gathered in a scratch list of the current depth, so that the records
    // nested in them can gather theirs meanwhile; then they move to the graph in one piece.
    template <class T>
    std::vector<T>& scratch(std::vector<std::vector<T>>& byDepth) {
        // Growing the outer vector may move the lists in it, so a reference obtained at one depth
        // does not survive a nested read that goes deeper.
        if (byDepth.size() <= static_cast<size_t>(depth_)) byDepth.resize(static_cast<size_t>(depth_) + 1);
        auto& s = byDepth[static_cast<size_t>(depth_)];
        // Drops what an earlier record at this depth left, but keeps the capacity.
        s.clear();
        return s;
    }

    void members(Object& o) {
        // A copy, because nested class records append to graph_.classes and could leave a
        // reference dangling.
        const ClassInfo info = graph_.classes[o.classIndex];
        const size_t n = info.memberCount;
        o.kind = Object::Kind::Class;
        // The values take their places in the graph at once; nested records add theirs
        // behind. Every value takes a byte of the file at least, which bounds the total.
        const size_t base = graph_.values.size();
        // In a file of 1000 bytes with 990 values already placed, a class of 10 members still fits
        // and one of 11 is refused.
        if (base + n > in_.size()) fail("more member values than the file can hold");
        graph_.values.resize(base + n);
        for (size_t i = 0; i < n; ++i) {
            Value v;
            const MemberType m = graph_.memberTypes[info.firstMember + i];
            // Such a member is stored as bare bytes, since its type is known from the class. Every
            // other member starts with a record type byte, which value() reads.
            if (info.typed && m.type == BinaryType::Primitive) {
                v = primitive(m.primitive);
            } else {
                // Needed for the call only: a null member is already expressed by the empty Value.
                uint32_t nulls;
                v = value(Slot::Member, &nulls);
            }
            // Written by index, as the nested reads may have moved the storage of graph_.values.
            graph_.values[base + i] = v;
        }
        o.first = static_cast<uint32_t>(base);
        o.count = static_cast<uint32_t>(n);
    }

    void primitiveArray(Object& o, uint32_t length, PrimitiveType t) {
        o.kind = Object::Kind::PrimitiveArray;
        o.elementType = t;
        o.length = length;
        size_t w = widthOf(t);
        if (w) {
            // Multiplied in 64 bits, so that a large length times 8 cannot wrap to a small number
            // and pass.
            if (static_cast<uint64_t>(length) * w > remaining())
                fail("array of " + std::to_string(length) + " elements longer than the file");
            // The elements stay as raw bytes in the input, so even a long array adds no entries to
            // the graph; int32At() reads them from there.
            o.text = in_.substr(pos_, length * w);
            pos_ += length * w;
            return;
        }
        // Char or Decimal elements: at least one byte each, no records nested.
        if (length > remaining()) fail("array of " + std::to_string(length) + " elements longer than the file");
        o.first = static_cast<uint32_t>(graph_.elements.size());
        o.count = length;
        // Every slot is filled and numbered in order, as the binary search of elementAt()
        // requires.
        for (uint32_t i = 0; i < length; ++i) graph_.elements.emplace_back(i, primitive(t));
    }

    void recordArray(Object& o, uint32_t length) {
        o.kind = Object::Kind::RecordArray;
        o.length = length;
        // Empties the list of this depth. The returned reference is not kept, as a nested read
        // could invalidate it.
        scratch(elementScratch_);
        uint32_t slot = 0;
        while (slot < length) {
            size_t at = pos_;
            uint32_t nulls;
            Value v = value(Slot::Element, &nulls);
            if (nulls) {
                // In an array of 5 with 3 slots done, a run of 2 ends exactly at the end and a run
                // of 3 is refused. The loop condition keeps the subtraction from wrapping.
                if (nulls > length - slot) fail("null run past the array's end at byte " + std::to_string(at));
                slot += nulls;
            } else {
                // Looks the list up again for each value, after the nested read is over. Slots
                // passed over by null runs get no entry, so the stored slot numbers can have gaps.
                elementScratch_[static_cast<size_t>(depth_)].emplace_back(slot++, v);
            }
        }
        // No nested read follows from here on, so holding a reference is possible now.
        auto& done = elementScratch_[static_cast<size_t>(depth_)];
        // Taken only now because arrays nested in this one have already appended their elements;
        // this array's own then follow in one unbroken piece.
        o.first = static_cast<uint32_t>(graph_.elements.size());
        o.count = static_cast<uint32_t>(done.size());
        graph_.elements.insert(graph_.elements.end(), done.begin(), done.end());
    }

    // Flattens an array of any rank to a single row of slots. The rank and the separate lengths
    // are not kept in the graph.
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
            // Lengths 2 and 3 give 6 slots, and a zero length gives none. Checking after each step
            // keeps the product within 64 bits, as neither factor exceeds 0x7fffffff.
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
        // Elements that are themselves primitive arrays are records of their own, so they take the
        // other branch.
        if (elementType == BinaryType::Primitive)
            primitiveArray(o, static_cast<uint32_t>(total), prim);
        else
            recordArray(o, static_cast<uint32_t>(total));
    }

    // These checks have to wait for the whole stream, since a reference may point forward. index()
    // goes first because find() and root() depend on it.
    void finish() {
        int32_t dup = 0;
        // Also catches ids shared by strings, arrays and ClassWithId objects, which metadata_ does
        // not record.
        if (!graph_.index(&dup)) fail("duplicate object id " + std::to_string(dup));
        auto check = [&](const Value& v) {
            if (v.kind == Value::Kind::Reference && !graph_.find(v.ref))
                fail("reference to missing object " + std::to_string(v.ref));
        };
        for (const Value& v : graph_.values) check(v);
        for (const auto& e : graph_.elements) check(e.second);
        if (!graph_.root()) fail("root object " + std::to_string(graph_.rootId) + " is missing");
    }

    std::string_view in_;
    // The next unread byte; it only moves forward.
    size_t pos_ = 0;
    // The number of readObject() calls in progress, so it is at least 1 while scratch lists are in
    // use.
    int depth_ = 0;
    NrbfGraph& graph_;
    IdMap metadata_;   // class object id -> class
    IdMap libraries_;  // library ids
    std::vector<std::vector<std::pair<uint32_t, Value>>>& elementScratch_;
};

}  // namespace

// On failure the graph is left partly filled and must not be used, as its index may not exist.
// `error` may be null, and is left untouched on success. Passing the same graph again reuses its
// storage.
bool NrbfReader::read(std::string_view bytes, NrbfGraph& graph, std::string* error) {
    thread_local Scratch scratch;
    graph.clear();
    try {
        Parser(bytes, graph, scratch).run();
        return true;
    } catch (const Failure& f) {
        if (error) *error = f.reason;
        // Let a hostile file's worth of scratch go rather than keep it for the process.
        if (scratch.elements.size() > 4) scratch = Scratch{};
        return false;
    }
}

// Starts from a new graph on each call, so no storage carries over between reads. The result still
// points into `bytes`.
std::optional<NrbfGraph> NrbfReader::read(std::string_view bytes, std::string* error) {
    NrbfGraph graph;
    if (!read(bytes, graph, error)) return std::nullopt;
    return graph;
}

}  // namespace nrbf
