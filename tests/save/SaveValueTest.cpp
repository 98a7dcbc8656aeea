#include <gtest/gtest.h>

#include "TestSupport.h"
#include "data/LangList.h"
#include "engine/log/Log.h"
#include "save/SaveValue.h"

namespace {

using eng::LogLevel;

TEST(SaveValueCoins, PlusCoinsAddsOnlyWhenAddedIsOne) {
    struct Case {
        int val, added, expected;
    } cases[] = {{30, 1, 210}, {30, 0, 150}, {30, 2, 150}, {200, 0, -20}};
    for (const auto& c : cases) {
        TempDataFolder folder;
        SaveValue{}.ValueSave();
        SaveValue v;
        v.PlusCoins(c.val, c.added);
        EXPECT_EQ(v.coins, c.expected) << c.val << "," << c.added;
    }
}

}  // namespace
