#include <gtest/gtest.h>

#include "save/SaveCodec.h"

namespace {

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

TEST(SaveCodec, RoundTripsAFullRecord) {
    SaveValue v = fullRecord();
    auto d = SaveCodec::decode(SaveCodec::encode(SavesValuesData(v)));
    ASSERT_EQ(d.status, SaveCodec::Decoded::Status::Record) << d.reason;
    SaveValue back;
    d.record->moveInto(back);
    EXPECT_EQ(back, v);
}

}  // namespace
