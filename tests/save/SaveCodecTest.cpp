/*
 * Checks that SaveCodec and CanonicalSaveReader turn save bytes into the right record and refuse
 * what is damaged. Valid bytes come from SaveCodec::encode, which gives the game's own layout, and
 * from SaveFixture, which gives the other layouts. Results are compared as whole records. Damaged
 * input is mostly made by cutting or patching valid bytes, and is matched by its status and often
 * by a piece of the reason text.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Bytes.h"
#include "SaveFixture.h"
#include "save/CanonicalSaveReader.h"
#include "save/SaveCodec.h"

namespace {

using Status = SaveCodec::Decoded::Status;

// Every language with a level in progress: solved words, hints, decoys with repeats and
// Cyrillic text.
SaveValue fullRecord() {
    SaveValue v;
    for (int l = 0; l < SaveValue::kLanguages; ++l) {
        v.progress_ended_levels[l] = 3 * l + 1;
        for (int i = 0; i < 5 + l; ++i) v.indexSolvedWords[l].push_back((i * 7 + l) % 20);
        v.indexTakeHintSmall[l] = {l, l + 2, 19};
        v.iTHS[l] = {0, 1, 4};
        v.indexTakeHint[l] = {l + 1};
        v.falseName[l] = {"ab", "xy", "ab", "зя", "ё", "ÿz"};
    }
    v.falseName[2] = {"ПР", "ИВ", "ЕТ", "ПР"};
    v.indexSolvedWords[6].clear();  // an empty list among full ones
    v.languageCount = 2;
    v.sizeTiles = 1;
    v.coins = 12345;
    v.sound = false;
    v.rate = true;
    return v;
}

// Small, with lists that are prefixes of others and a repeated decoy.
SaveValue fixtureRecord() {
    SaveValue v;
    v.progress_ended_levels = {1, 0, 2, 0, 0, 0, 5};
    v.indexSolvedWords[0] = {4, 1, 7};
    // {4, 1} is the start of {4, 1, 7} above, so shareItems can point both lists at one items
    // array. The falseName lists of languages 0 and 2 pair up the same way.
    v.indexSolvedWords[1] = {4, 1};
    v.indexTakeHintSmall[2] = {3};
    v.iTHS[2] = {1};
    v.indexTakeHint[0] = {2};
    v.falseName[0] = {"ab", "зя", "ab"};
    v.falseName[2] = {"ab"};
    v.falseName[5] = {"ß", "xy"};
    v.languageCount = 5;
    v.sizeTiles = 1;
    v.coins = 77;
    v.sound = false;
    v.rate = true;
    return v;
}

// Non-fatal checks are needed here, since a gtest ASSERT cannot stand in a function that returns a
// value. With no record the caller gets a default SaveValue, whose 180 coins differ from the
// fixture's 77, so its comparison fails too.
SaveValue decodeOk(const std::string& bytes) {
    auto d = SaveCodec::decode(bytes);
    EXPECT_EQ(d.status, Status::Record) << d.reason;
    SaveValue v;
    if (d.record) d.record->moveInto(v);
    return v;
}

TEST(SaveCodec, RoundTripsRecordsThroughBothReaders) {
    SaveValue extremes;
    extremes.coins = std::numeric_limits<int32_t>::min();
    extremes.languageCount = std::numeric_limits<int32_t>::max();
    extremes.falseName[4].assign(300, "");  // a run of texts longer than one null form holds
    extremes.falseName[5] = {"a", "b", "c", "d", "e"};  // capacity 8: three empty slots
    extremes.indexSolvedWords[3].assign(257, 7);      // capacity 512: 255 empty slots
    for (const SaveValue& v : {fullRecord(), fixtureRecord(), SaveValue{}, extremes}) {
        std::string bytes = SaveCodec::encode(SavesValuesData(v));
        // Both readers are called directly, so a file that one of them cannot read fails here even
        // if decode as a whole would accept it.
        auto fast = CanonicalSaveReader::read(bytes);
        ASSERT_TRUE(fast) << "the game's own file takes the fast pass";
        EXPECT_EQ(*fast, SavesValuesData(v));
        auto generic = SaveCodec::decodeGeneric(bytes);
        ASSERT_EQ(generic.status, Status::Record) << generic.reason;
        EXPECT_EQ(*generic.record, SavesValuesData(v));
    }
}

TEST(SaveCodec, WritesARepeatedDecoyOnceAndListCapacityByDoubling) {
    SaveValue v;
    v.falseName[0] = {"зя", "зя", "зя", "зя", "зя"};
    std::string bytes = SaveCodec::encode(SavesValuesData(v));
    std::string text = Bytes{}.lps("зя").b;
    EXPECT_EQ(bytes.find(text), bytes.rfind(text));
    // Five strings in an items array of capacity 8: three empty slots as one null run.
    EXPECT_NE(bytes.find(Bytes{}.u8(13).u8(3).b), std::string::npos);
}

TEST(SaveCodec, AcceptsEveryLayoutTheFormatAllows) {
    struct Case {
        const char* name;
        std::function<void(SaveFixture&)> set;
    } cases[] = {
        {"the layout the game writes", [](SaveFixture&) {}},
        {"members in another order", [](SaveFixture& f) { f.order = {10, 5, 9, 0, 8, 3, 7, 1, 6, 2, 4}; }},
        {"items before the lists that reference them", [](SaveFixture& f) { f.itemsFirst = true; }},
        {"lists written inline in their arrays", [](SaveFixture& f) { f.inlineLists = true; }},
        {"a full class record for every list", [](SaveFixture& f) { f.classPerList = true; }},
        {"one items array shared by several lists", [](SaveFixture& f) { f.shareItems = true; }},
        {"a repeated text written twice", [](SaveFixture& f) { f.shareStrings = false; }},
        {"items longer than _size, one null per slot",
         [](SaveFixture& f) {
             f.extraCapacity = 3;
             f.nullForm = 0;
         }},
        {"items longer than _size, a short null run",
         [](SaveFixture& f) {
             f.extraCapacity = 1;
             f.nullForm = 1;
         }},
        {"items longer than _size, a long null run",
         [](SaveFixture& f) {
             // A count of 300 does not fit the single byte of the short form, which ends at 255,
             // so this case needs the form with a four-byte count.
             f.extraCapacity = 300;
             f.nullForm = 2;
         }},
        {"any _version", [](SaveFixture& f) { f.version = -123456; }},
    };
    for (const auto& c : cases) {
        SaveFixture f;
        // The record is the same in all cases and only its layout changes, so one expected value
        // serves them all.
        f.record = fixtureRecord();
        c.set(f);
        SCOPED_TRACE(c.name);
        std::string bytes = f.bytes();
        EXPECT_EQ(decodeOk(bytes), fixtureRecord());
        auto generic = SaveCodec::decodeGeneric(bytes);
        ASSERT_EQ(generic.status, Status::Record) << generic.reason;
        EXPECT_EQ(*generic.record, SavesValuesData(fixtureRecord()));
    }
}

TEST(SaveCodec, AnotherRootClassIsNoRecordButNotDamage) {
    // The unary plus turns each lambda into a plain function pointer; without it the two have
    // different types and the braced list has no common one. One case changes the class, the other
    // the library, and either is enough to make the root foreign.
    for (auto set : {+[](SaveFixture& f) { f.rootClass = "PlayerSettings"; },
                     +[](SaveFixture& f) { f.library = "OtherGame, Version=1.0.0.0"; }}) {
        SaveFixture f;
        set(f);
        auto d = SaveCodec::decode(f.bytes());
        EXPECT_EQ(d.status, Status::ForeignRoot);
        EXPECT_FALSE(d.record);
    }
    // A lone string as the root.
    Bytes b;
    // Header, one string object with id 1 as the root, and the end mark: a well-formed stream
    // whose root is no class at all.
    b.u8(0).i32(1).i32(-1).i32(1).i32(0).u8(6).i32(1).lps("hello").u8(11);
    EXPECT_EQ(SaveCodec::decode(b.b).status, Status::ForeignRoot);
}

TEST(SaveCodec, RejectsEveryCutOfAValidFile) {
    std::string bytes = SaveCodec::encode(SavesValuesData(fullRecord()));
    // The loop stops short of the full length, so the longest cut lacks just the final byte. Cuts
    // that end before the root's class name must also count as Damaged, not as ForeignRoot.
    for (size_t n = 0; n < bytes.size(); ++n) {
        std::string_view cut = std::string_view(bytes).substr(0, n);
        ASSERT_FALSE(CanonicalSaveReader::read(cut)) << "cut at " << n;
        auto d = SaveCodec::decode(cut);
        ASSERT_EQ(d.status, Status::Damaged) << "cut at " << n;
        ASSERT_FALSE(d.reason.empty());
    }
}

// Replaces the first occurrence of `from` in `bytes`.
std::string patched(std::string bytes, const std::string& from, const std::string& to) {
    auto at = bytes.find(from);
    EXPECT_NE(at, std::string::npos) << "fixture lacks the bytes to patch";
    // replace throws std::out_of_range when given npos, which would end the test with an exception
    // on top of the failed check.
    if (at != std::string::npos) bytes.replace(at, from.size(), to);
    return bytes;
}

TEST(SaveCodec, RejectsARecordOfTheWrongShape) {
    // An encoded default record has sizeTiles 0, sound 1, rate 0 and coins 180 in a row, which is
    // the byte run that the boolean and Int64 cases look for. The Int64 case changes the type code
    // 8 to 9 and adds four zero bytes to fill eight, so that only the type is wrong and not the
    // length.
    const std::string fresh = SaveCodec::encode(SavesValuesData(SaveValue{}));
    SaveFixture f;
    f.record = fixtureRecord();
    // Items ids count up from 100 in list order, so 107 belongs to list 7, indexSolvedWords[0],
    // whose size is 3 and whose own id is 16. Text ids count from 1000, so 1001 is "зя", the
    // second text written. A change to SaveFixture's numbering or to fixtureRecord breaks these
    // patches.
    const std::string fixture = f.bytes();
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"a missing member", patched(fresh, Bytes{}.lps("coins").b, Bytes{}.lps("money").b), "member coins is missing"},
        {"an Int64 where an Int32 stands",
         patched(patched(fresh, Bytes{}.u8(8).u8(8).u8(1).u8(1).u8(8).i32(2).b,
                         Bytes{}.u8(8).u8(8).u8(1).u8(1).u8(9).i32(2).b),
                 Bytes{}.u8(1).u8(0).i32(180).b, Bytes{}.u8(1).u8(0).i32(180).i32(0).b),
         "coins is not an Int32"},
        {"a boolean that is neither 0 nor 1",
         patched(fresh, Bytes{}.i32(0).u8(1).u8(0).i32(180).b, Bytes{}.i32(0).u8(2).u8(0).i32(180).b),
         "sound is not a boolean"},
        {"six languages of progress",
         patched(fresh, Bytes{}.u8(15).i32(3).i32(7).u8(8).i32(0).b, Bytes{}.u8(15).i32(3).i32(6).u8(8).b),
         "progress_ended_levels does not hold 7 entries"},
        {"a list longer than its items",
         patched(fixture, Bytes{}.ref(107).i32(3).b, Bytes{}.ref(107).i32(9).b), "longer than its items"},
        {"a negative list size", patched(fixture, Bytes{}.ref(107).i32(3).b, Bytes{}.ref(107).i32(-1).b),
         "negative size"},
        {"a list that holds itself as items", patched(fixture, Bytes{}.ref(107).i32(3).b, Bytes{}.ref(16).i32(3).b),
         "items are not an array"},
        {"an array of lists that holds itself", patched(fresh, Bytes{}.ref(9).b, Bytes{}.ref(4).b),
         "something other than a list"},
        {"an integer list where a text list stands", patched(fresh, Bytes{}.ref(37).b, Bytes{}.ref(9).b),
         "something other than a list"},
        {"a text missing inside a list's size",
         patched(fixture, Bytes{}.u8(6).i32(1001).lps("зя").b, Bytes{}.u8(10).b), "empty entries"},
        {"an empty file", "", "empty file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = SaveCodec::decode(c.bytes);
        EXPECT_EQ(d.status, Status::Damaged);
        // Matching a part of the reason shows that the intended check refused the file and not
        // some other one.
        EXPECT_NE(d.reason.find(c.reason), std::string::npos) << d.reason;
    }
}

TEST(SaveCodec, RejectsAFileTooLargeToBeASave) {
    std::string bytes = SaveCodec::encode(SavesValuesData(SaveValue{}));
    bytes.resize(SaveCodec::kMaxFileSize + 1, '\0');
    EXPECT_EQ(SaveCodec::decode(bytes).status, Status::Damaged);
}

// A text referenced again and again, or items shared by many lists, would each be copied
// per use: a small file could make a reader build gigabytes. Both readers refuse such a
// file as damage.
TEST(SaveCodec, RefusesAFileThatWouldBuildFarMoreThanItsOwnSize) {
    SaveValue texts;
    // Built in full this is 1000 times 20000, or 20 million bytes, while the file holds the text
    // once and then references to it.
    texts.falseName[0].assign(1000, std::string(20000, 'q'));
    SaveFixture generic;
    generic.record = texts;
    SaveValue ints;
    // Four members of 7 lists make 28 lists with equal contents, so shareItems gives them all the
    // items array of the first: 10000 stored numbers stand for 280000 built ones.
    for (auto* lists : {&ints.indexTakeHintSmall, &ints.indexSolvedWords, &ints.indexTakeHint, &ints.iTHS})
        for (auto& l : *lists) l.assign(10000, 3);
    SaveFixture shared;
    shared.record = ints;
    shared.shareItems = true;
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"a text referenced a thousand times, the game's layout", SaveCodec::encode(SavesValuesData(texts)), "texts"},
        {"a text referenced a thousand times, another layout", generic.bytes(), "texts"},
        {"one items array shared by 28 lists", shared.bytes(), "elements"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file itself is within the size limit, so the refusal must come from what it would
        // build.
        ASSERT_LT(c.bytes.size(), SaveCodec::kMaxFileSize);
        EXPECT_FALSE(CanonicalSaveReader::read(c.bytes));
        auto d = SaveCodec::decode(c.bytes);
        EXPECT_EQ(d.status, Status::Damaged);
        EXPECT_NE(d.reason.find(c.reason), std::string::npos) << d.reason;
    }
}

}  // namespace
