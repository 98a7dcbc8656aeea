/*
 * Turns a SaveValue into the bytes of a .NET BinaryFormatter stream, record by record, in a layout
 * set by the public fields. bytes() first gives every list an items id, then writes the root, the
 * progress array, the five arrays of lists, the lists and their items, which refer to each other
 * by object id. itemsOf_ and owners_ carry that plan from planItems to the writing steps, so
 * planItems must run before them. It starts the plan anew at each call, so the fields may be
 * changed between calls.
 */
#pragma once
#include <array>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "Bytes.h"
#include "save/SaveValue.h"

// Writes a record by hand in any of the layouts a reader must accept, so that each
// acceptance is a knob rather than a copied fixture. Independent of the game's writer.
struct SaveFixture {
    static inline const std::string kIntList =
        "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
        "PublicKeyToken=b77a5c561934e089]]";
    static inline const std::string kStringList =
        "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
        "PublicKeyToken=b77a5c561934e089]]";
    // The position here is the member number that order, the type table and the branches in
    // writeRoot use, so a moved name would get another member's type and value.
    static inline const std::array<const char*, 11> kMembers = {
        "progress_ended_levels", "indexTakeHintSmall", "indexSolvedWords", "indexTakeHint", "iTHS", "falseName",
        "languageCount",         "sizeTiles",          "sound",            "rate",          "coins"};

    SaveValue record;
    std::array<int, 11> order{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};  // root member order
    bool itemsFirst = false;     // items arrays before everything else: references point back
    bool classPerList = false;   // a full class record for every list, no ClassWithId
    bool inlineLists = false;    // lists written inside their arrays' slots, not referenced
    bool shareItems = false;     // a list that is a prefix of an earlier one shares its items
    bool shareStrings = true;    // a repeated text is a reference to the first
    int nullForm = 1;            // padding of string items: 0 ObjectNull each, 1 ..256, 2 ..Multiple
    int extraCapacity = 0;       // slots past _size (ints: garbage, strings: nulls)
    int32_t version = 0;
    std::string rootClass = "SavesValuesData";
    std::string library = "Quillmere, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

    std::string bytes() {
        Bytes f;
        f.u8(0).i32(1).i32(-1).i32(1).i32(0);
        // Library id 2 is what writeRoot names after the member types.
        f.u8(12).i32(2).lps(library);
        planItems();
        if (itemsFirst) writeItems(f);
        writeRoot(f);
        f.u8(15).i32(3).i32(7).u8(8);
        for (int32_t v : record.progress_ended_levels) f.i32(v);
        Bytes lists;
        // Array a gets id 4 + a, which writeRoot refers to as 3 + m for member m = a + 1. Arrays 0
        // to 3 hold lists of numbers, array 4 lists of texts.
        for (int a = 0; a < 5; ++a) {
            f.u8(7).i32(4 + a).u8(0).i32(1).i32(7).u8(3).lps(a < 4 ? kIntList : kStringList);
            for (int s = 0; s < 7; ++s) {
                if (inlineLists)
                    writeList(f, a, s);
                else
                    f.ref(listId(a, s));
            }
        }
        if (!inlineLists)
            for (int a = 0; a < 5; ++a)
                for (int s = 0; s < 7; ++s) writeList(f, a, s);
        if (!itemsFirst) writeItems(f);
        f.u8(11);
        return f.b;
    }

private:
    // Ids must not meet: the root has 1, the library 2, the arrays 3 to 8, the lists 9 to 43,
    // items 100 to 134 at most and texts 1000 upward. List (1, 0) gets 9 + 7 + 0 = 16.
    static int32_t listId(int a, int s) { return 9 + a * 7 + s; }

    const std::vector<int32_t>& ints(int a, int s) const {
        const SaveValue::IntLists* arrays[] = {&record.indexTakeHintSmall, &record.indexSolvedWords,
                                               &record.indexTakeHint, &record.iTHS};
        return (*arrays[a])[s];
    }
    size_t size(int a, int s) const { return a < 4 ? ints(a, s).size() : record.falseName[s].size(); }

    // Items array id of every list, and the lists whose items are written.
    void planItems() {
        // Zero means no id yet, which cannot be mistaken for a real one as items ids start at 100.
        itemsOf_.assign(35, 0);
        owners_.clear();
        int32_t next = 100;
        for (int a = 0; a < 5; ++a)
            for (int s = 0; s < 7; ++s) {
                int idx = a * 7 + s;
                if (shareItems) {
                    for (int o : owners_) {
                        int oa = o / 7, os = o % 7;
                        // The size test must come first: std::equal with three iterators reads as
                        // many elements from the owner as the list has, and would run past a
                        // shorter one. An empty list passes against any owner of its kind.
                        if ((oa < 4) != (a < 4) || size(oa, os) < size(a, s)) continue;
                        bool prefix = a < 4 ? std::equal(ints(a, s).begin(), ints(a, s).end(), ints(oa, os).begin())
                                            : std::equal(record.falseName[s].begin(), record.falseName[s].end(),
                                                         record.falseName[os].begin());
                        if (prefix) {
                            itemsOf_[idx] = itemsOf_[o];
                            break;
                        }
                    }
                    if (itemsOf_[idx]) continue;
                }
                itemsOf_[idx] = next++;
                owners_.push_back(idx);
            }
    }

    // Names, type kinds, type details and values are four runs over the members, all in the same
    // order; a reader pairs them by position alone.
    void writeRoot(Bytes& f) {
        f.u8(5).i32(1).lps(rootClass).i32(11);
        for (int m : order) f.lps(kMembers[m]);
        const int types[] = {7, 3, 3, 3, 3, 3, 0, 0, 0, 0, 0};
        for (int m : order) f.u8(types[m]);
        for (int m : order) {
            if (m == 0) f.u8(8);
            if (m >= 1 && m <= 4) f.lps(kIntList + "[]");
            if (m == 5) f.lps(kStringList + "[]");
            if (m == 6 || m == 7 || m == 10) f.u8(8);
            if (m == 8 || m == 9) f.u8(1);
        }
        f.i32(2);
        for (int m : order) {
            if (m <= 5) f.ref(3 + m);
            if (m == 6) f.i32(record.languageCount);
            if (m == 7) f.i32(record.sizeTiles);
            if (m == 8) f.u8(record.sound);
            if (m == 9) f.u8(record.rate);
            if (m == 10) f.i32(record.coins);
        }
    }

    void writeList(Bytes& f, int a, int s) {
        int32_t id = listId(a, s);
        // ClassWithId repeats the class of an object already written, so the first list of each
        // kind, id 9 for numbers and 37 for texts, must carry the full class record and precede
        // the others.
        bool firstOfClass = s == 0 && (a == 0 || a == 4);
        if (classPerList || firstOfClass) {
            f.u8(4).i32(id).lps(a < 4 ? kIntList : kStringList).i32(3).lps("_items").lps("_size").lps("_version");
            // An array of Int32 names its element type among the details, hence three 8s at the
            // end; an array of strings needs none, hence two.
            if (a < 4)
                f.u8(7).u8(0).u8(0).u8(8).u8(8).u8(8);
            else
                f.u8(6).u8(0).u8(0).u8(8).u8(8);
        } else {
            f.u8(1).i32(id).i32(a < 4 ? 9 : 37);
        }
        f.ref(itemsOf_[a * 7 + s]).i32(static_cast<int32_t>(size(a, s))).i32(version);
    }

    void writeItems(Bytes& f) {
        int32_t stringId = 1000;
        std::map<std::string, int32_t> seen;
        for (int o : owners_) {
            int a = o / 7, s = o % 7;
            int32_t n = static_cast<int32_t>(size(a, s)) + extraCapacity;
            if (a < 4) {
                f.u8(15).i32(itemsOf_[o]).i32(n).u8(8);
                for (int32_t v : ints(a, s)) f.i32(v);
                for (int k = 0; k < extraCapacity; ++k) f.i32(0x5a5a + k);  // no meaning past _size
                continue;
            }
            f.u8(17).i32(itemsOf_[o]).i32(n);
            for (const auto& text : record.falseName[s]) {
                auto it = seen.find(text);
                // seen spans all the items arrays, so a text repeated in another list also becomes
                // a reference.
                if (shareStrings && it != seen.end()) {
                    f.ref(it->second);
                } else {
                    seen[text] = stringId;
                    f.u8(6).i32(stringId++).lps(text);
                }
            }
            if (extraCapacity == 0) continue;
            if (nullForm == 0)
                for (int k = 0; k < extraCapacity; ++k) f.u8(10);
            else if (nullForm == 1)
                f.u8(13).u8(extraCapacity);
            else
                f.u8(14).i32(extraCapacity);
        }
    }

    std::vector<int32_t> itemsOf_;
    std::vector<int> owners_;
};
