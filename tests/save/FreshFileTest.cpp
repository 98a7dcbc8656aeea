// The file written for a new player, byte for byte, built record by record by hand.
#include <gtest/gtest.h>

#include "Bytes.h"
#include "TestSupport.h"
#include "engine/files/Files.h"
#include "save/SaveCodec.h"
#include "save/SaveValue.h"

namespace {

// Checks the game's encoder against bytes laid out without calling it. freshFile() chains Bytes
// calls into one string, which the tests compare with what SaveCodec::encode returns and with the
// file ValueSave leaves on disk; LoadSave must then turn that file back into defaults. The match
// is exact, so a changed field order, object id or default value fails here.
const std::string kIntList =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
const std::string kStringList =
    "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";

std::string freshFile() {
    Bytes f;
    // Header: root 1, header -1, version 1.0.
    f.u8(0).i32(1).i32(-1).i32(1).i32(0);
    // Library 2.
    f.u8(12).i32(2).lps("Quillmere, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    // Record 1: ClassWithMembersAndTypes.
    f.u8(5).i32(1).lps("SavesValuesData").i32(11);
    for (const char* m : {"progress_ended_levels", "indexTakeHintSmall", "indexSolvedWords", "indexTakeHint", "iTHS",
                          "falseName", "languageCount", "sizeTiles", "sound", "rate", "coins"})
        f.lps(m);
    // One type byte for each of the eleven names, in the same order. The details follow after all
    // of them: types 7 and 0 take a primitive type, type 3 a class name.
    f.u8(7).u8(3).u8(3).u8(3).u8(3).u8(3).u8(0).u8(0).u8(0).u8(0).u8(0);
    f.u8(8);  // progress_ended_levels: Int32
    for (int i = 0; i < 4; ++i) f.lps(kIntList + "[]");
    f.lps(kStringList + "[]");
    f.u8(8).u8(8).u8(1).u8(1).u8(8);
    f.i32(2);  // library
    for (int id = 3; id <= 8; ++id) f.ref(id);
    // The plain fields in name order: languageCount -1, sizeTiles 0, sound on, rate off, coins
    // 180.
    f.i32(-1).i32(0).u8(1).u8(0).i32(180);
    // Array 3: seven zeros.
    f.u8(15).i32(3).i32(7).u8(8);
    for (int i = 0; i < 7; ++i) f.i32(0);
    // Arrays 4..8 of lists 9..43.
    int list = 9;
    // Arrays 4 to 7 take the integer lists 9 to 36, and array 8 the string lists 37 to 43.
    for (int a = 4; a <= 8; ++a) {
        f.u8(7).i32(a).u8(0).i32(1).i32(7).u8(3).lps(a < 8 ? kIntList : kStringList);
        for (int s = 0; s < 7; ++s) f.ref(list++);
    }
    // List 9: the integer-list class, then 10..36 by id.
    f.u8(4).i32(9).lps(kIntList).i32(3).lps("_items").lps("_size").lps("_version");
    f.u8(7).u8(0).u8(0).u8(8).u8(8).u8(8);
    f.ref(44).i32(0).i32(0);
    for (int id = 10; id <= 36; ++id) f.u8(1).i32(id).i32(9).ref(44).i32(0).i32(0);
    // List 37: the string-list class, then 38..43 by id.
    f.u8(4).i32(37).lps(kStringList).i32(3).lps("_items").lps("_size").lps("_version");
    // Type 6, an array of strings, takes no detail, so only the two integers add an 8.
    f.u8(6).u8(0).u8(0).u8(8).u8(8);
    f.ref(45).i32(0).i32(0);
    for (int id = 38; id <= 43; ++id) f.u8(1).i32(id).i32(37).ref(45).i32(0).i32(0);
    // The shared empty items arrays.
    f.u8(15).i32(44).i32(0).u8(8);
    f.u8(17).i32(45).i32(0);
    f.u8(11);
    return f.b;
}

TEST(FreshFile, EncodesToTheExactRecordSequence) {
    EXPECT_EQ(SaveCodec::encode(SavesValuesData(SaveValue{})), freshFile());
}

TEST(FreshFile, LongListNamesTakeATwoByteLengthPrefix) {
    // The names followed by "[]" are 128 and 129 bytes long.
    std::string bytes = SaveCodec::encode(SavesValuesData(SaveValue{}));
    // 128 does not fit in seven bits: its low seven are 0, sent as 0x80 with the continue bit, and
    // 0x01 carries the rest.
    std::string prefixed = std::string("\x80\x01", 2) + kIntList + "[]";
    EXPECT_NE(bytes.find(prefixed), std::string::npos);
    prefixed = std::string("\x81\x01", 2) + kStringList + "[]";
    EXPECT_NE(bytes.find(prefixed), std::string::npos);
}

TEST(FreshFile, WrittenThroughTheRecordAndReadBackAsDefaults) {
    TempDataFolder folder;
    SaveValue{}.ValueSave();
    EXPECT_EQ(eng::Files::readAll(folder.savePath()), freshFile());

    // Spoil some fields first, so that a load which left them alone would show.
    SaveValue loaded;
    loaded.coins = 1;
    loaded.sound = false;
    loaded.indexSolvedWords[3] = {1, 2};
    loaded.LoadSave();
    EXPECT_EQ(loaded, SaveValue{});
    EXPECT_EQ(loaded.languageCount, -1);
    EXPECT_EQ(loaded.coins, 180);
    EXPECT_TRUE(loaded.sound);
}

}  // namespace
