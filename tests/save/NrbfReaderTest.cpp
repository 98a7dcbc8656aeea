// The generic record reader on small hand-built streams, most of them hostile.
#include <gtest/gtest.h>

#include "Bytes.h"
#include "save/nrbf/NrbfReader.h"

namespace {

// Feeds hand-made byte strings to NrbfReader::read and checks either the reason it gives for
// refusing them or the object graph it returns. Test bodies are built with Bytes and mostly pass
// through stream(), which puts this header in front and the end record behind, so that a case
// differs from a good stream just in its own fault. In the graph, values keep references as ids,
// and the tests look the objects up with find().
Bytes header(int32_t root = 1) { return std::move(Bytes{}.u8(0).i32(root).i32(-1).i32(1).i32(0)); }
// The chain yields a reference into a temporary, so b is copied out before that temporary ends.
// The root is id 1, so a body normally has to define object 1.
std::string stream(const Bytes& body) { return header().raw(body.b).u8(11).b; }

// For depth 2, array 1 holds array 2, which holds a null. Each array has one slot, filled by the
// record right after it, so the arrays need no closing record.
std::string nested(int depth) {
    Bytes b;
    for (int i = 1; i <= depth; ++i) b.u8(16).i32(i).i32(1);  // ArraySingleObject holding the next
    b.u8(10);
    return stream(b);
}

TEST(NrbfReader, RejectsMalformedAndHostileStreams) {
    struct Case {
        const char* name;
        std::string bytes;
        // A part of the expected message, not the whole of it. Among the less obvious inputs, the
        // text length FF FF FF FF 07 decodes to 2^31-1, and 0x10000 times 0x10000 slots would wrap
        // to 0 in 32 bits.
        const char* reason;
    } cases[] = {
        {"not a record stream", "hello, world", "no stream header"},
        {"another format version", Bytes{}.u8(0).i32(1).i32(-1).i32(2).i32(0).u8(11).b, "format version 2.0"},
        {"an unknown record type", stream(Bytes{}.u8(99)), "unknown record type 99"},
        {"a reference standing alone", stream(Bytes{}.ref(1)), "unexpected record type 9"},
        {"no message end", header().u8(6).i32(1).lps("a").b, "cut short"},
        {"bytes after the message end", stream(Bytes{}.u8(6).i32(1).lps("a")) + "x", "after the message end"},
        {"two objects with one id", stream(Bytes{}.u8(6).i32(1).lps("a").u8(6).i32(1).lps("b")),
         "duplicate object id 1"},
        {"object id 0", stream(Bytes{}.u8(6).i32(0).lps("a")), "object id 0"},
        {"a reference to nothing", stream(Bytes{}.u8(16).i32(1).i32(1).ref(5)), "missing object 5"},
        {"no root object", stream(Bytes{}.u8(6).i32(2).lps("a")), "root object 1 is missing"},
        {"an array longer than the file", stream(Bytes{}.u8(15).i32(1).i32(0x7fffffff).u8(8)), "longer than the file"},
        {"a text longer than the file", stream(Bytes{}.u8(6).i32(1).u8(0xff).u8(0xff).u8(0xff).u8(0xff).u8(0x07)),
         "cut short"},
        {"a text length of six bytes", stream(Bytes{}.u8(6).i32(1).raw("\x80\x80\x80\x80\x80\x01")), "bad text length"},
        {"a negative array length", stream(Bytes{}.u8(17).i32(1).i32(-1)), "negative array length"},
        {"a member count larger than the file", stream(Bytes{}.u8(2).i32(1).lps("C").i32(0x7fffffff)), "too large"},
        {"a null run past the array's end", stream(Bytes{}.u8(16).i32(1).i32(2).u8(14).i32(3)),
         "past the array's end"},
        {"a null run of nothing", stream(Bytes{}.u8(16).i32(1).i32(2).u8(13).u8(0)), "empty null run"},
        {"a null run in a member", stream(Bytes{}.u8(2).i32(1).lps("C").i32(1).lps("m").u8(13).u8(2)),
         "unexpected record type 13"},
        {"nesting too deep", nested(nrbf::NrbfReader::kMaxDepth + 1), "nesting deeper than"},
        {"a repeated class before its class", stream(Bytes{}.u8(1).i32(1).i32(7)), "not defined before"},
        {"an unknown library", stream(Bytes{}.u8(3).i32(1).lps("C").i32(0).i32(7)), "unknown library id 7"},
        {"an array of rank 0", stream(Bytes{}.u8(7).i32(1).u8(0).i32(0)), "bad array rank"},
        {"an array of 2^32 slots", stream(Bytes{}.u8(7).i32(1).u8(2).i32(2).i32(0x10000).i32(0x10000)),
         "array too large"},
        {"a bad primitive type", stream(Bytes{}.u8(15).i32(1).i32(1).u8(4)), "bad primitive type 4"},
        {"a bad member type", stream(Bytes{}.u8(4).i32(1).lps("C").i32(1).lps("m").u8(8)), "bad member type 8"},
        {"text that is not UTF-8", stream(Bytes{}.u8(6).i32(1).lps("\xc3\x28")), "not UTF-8"},
        {"an overlong UTF-8 form", stream(Bytes{}.u8(6).i32(1).lps("\xc0\xaf")), "not UTF-8"},
        {"a UTF-8 surrogate", stream(Bytes{}.u8(6).i32(1).lps("\xed\xa0\x80")), "not UTF-8"},
        {"a class name that is not UTF-8", stream(Bytes{}.u8(2).i32(1).lps("\xff").i32(0)), "not UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop, so a message from the case before cannot satisfy this one.
        std::string error;
        EXPECT_FALSE(nrbf::NrbfReader::read(c.bytes, &error));
        // Refusal alone is not enough: a stream turned down for some other fault would hide that
        // the check under test is gone.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// Together with the kMaxDepth + 1 case above, this fixes the limit exactly; the null inside the
// innermost array does not count as a level.
TEST(NrbfReader, NestingUpToTheBoundIsRead) {
    std::string error;
    EXPECT_TRUE(nrbf::NrbfReader::read(nested(nrbf::NrbfReader::kMaxDepth), &error)) << error;
}

TEST(NrbfReader, ALongNullRunCostsNoMemory) {
    // 2^31-1 empty slots in a dozen bytes: the slots are counted, not stored.
    std::string error, bytes = stream(Bytes{}.u8(17).i32(1).i32(0x7fffffff).u8(14).i32(0x7fffffff));
    // Record 14 carries a four-byte count equal to the array's length, so the one run fills it
    // exactly. Even at one byte a slot, storing them would take about 2 GiB.
    auto g = nrbf::NrbfReader::read(bytes, &error);
    ASSERT_TRUE(g) << error;
    EXPECT_EQ(g->root()->length, 0x7fffffffu);
    EXPECT_EQ(g->root()->count, 0u);
}

TEST(NrbfReader, ReadsCyclesAndForwardReferencesWithoutFollowingThem) {
    // Array 1 holds itself and string 2, which comes later; a library between records.
    std::string error, bytes = stream(
        Bytes{}.u8(16).i32(1).i32(3).ref(1).ref(2).u8(12).i32(9).lps("L").u8(6).i32(3).lps("ok").u8(6).i32(2).lps("ё"));
    auto g = nrbf::NrbfReader::read(bytes, &error);
    ASSERT_TRUE(g) << error;
    const nrbf::Object& root = *g->root();
    // The slot holds just the id of the array it sits in; a reader that expanded references would
    // never finish here.
    EXPECT_EQ(g->elementAt(root, 0)->ref, 1);
    EXPECT_EQ(g->find(g->elementAt(root, 1)->ref)->text, "ё");
    // The library record takes no slot, so the third is filled by string 3, written in place.
    // String 2 then stands after the full array.
    EXPECT_EQ(g->find(g->elementAt(root, 2)->ref)->text, "ok");
}

TEST(NrbfReader, ReadsUntypedMembersAndEveryPrimitiveWidth) {
    // A class without member types: each value is a record of its own.
    Bytes b;
    // Record 2 gives names but no types, so the six values below each start with a record type, in
    // the order of the names. Record 8 adds a primitive type before its value.
    b.u8(2).i32(1).lps("C").i32(6);
    for (const char* m : {"b", "c", "d", "l", "s", "n"}) b.lps(m);
    b.u8(8).u8(1).u8(1);                  // Boolean true
    // A Char is its bare UTF-8 bytes, two here, with no length in front; the Decimal below is a
    // text with one.
    b.u8(8).u8(3).raw("\xd0\xb6");        // Char ж
    b.u8(8).u8(5).lps("1.5");             // Decimal
    // The low half comes first: FFFFFFFE then FFFFFFFF make the 64-bit -2.
    b.u8(8).u8(9).i32(-2).i32(-1);        // Int64 -2
    b.u8(6).i32(2).lps("inline");         // a string written where the value stands
    b.u8(10);
    std::string error, bytes = stream(b);
    auto g = nrbf::NrbfReader::read(bytes, &error);
    ASSERT_TRUE(g) << error;
    const nrbf::Object& root = *g->root();
    ASSERT_EQ(root.count, 6u);
    auto v = [&](size_t i) { return g->member(root, i); };
    EXPECT_EQ(v(0).bits, 1u);
    // For a Char or a Decimal, ref is an index into texts; for the string member below it is an
    // object id, to be passed to find().
    EXPECT_EQ(g->texts[static_cast<size_t>(v(1).ref)], "ж");
    EXPECT_EQ(g->texts[static_cast<size_t>(v(2).ref)], "1.5");
    EXPECT_EQ(static_cast<int64_t>(v(3).bits), -2);
    EXPECT_EQ(g->find(v(4).ref)->text, "inline");
    EXPECT_EQ(v(5).kind, nrbf::Value::Kind::Null);
}

}  // namespace


