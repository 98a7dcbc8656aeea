/*
 * Checks a list that owns its elements through unique pointers, using records that write their
 * name into a journal as they are destroyed. The journal is declared before the list and outlives
 * it, since the records hold a reference to it and write to it even while the list is dying. One
 * test erases by iterator and by predicate and compares both the survivors and the order of
 * destruction. The other moves a list out and back and checks that only what the target held
 * before is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/view/OwningList.h"

namespace {

// Tells a shared record when it is destroyed, so a test sees who went and in what order.
struct Tracked {
    Tracked(std::string n, std::vector<std::string>& g) : name(std::move(n)), gone(g) {}
    ~Tracked() { gone.push_back(name); }
    std::string name;
    std::vector<std::string>& gone;
};

using List = eng::OwningList<Tracked>;

std::string names(const List& list) {
    std::string out;
    for (const auto& t : list) out += t->name;
    return out;
}

}  // namespace

// The first element lives in place, the rest in storage of their own: order, erasing and
// destruction must not care which holds them.
TEST(OwningList, KeepsOrderAndDestroysEachOnceAcrossItsFirstElementAndTheRest) {
    struct Case {
        const char* pushed;
        const char* erased;  // one element erased by name, then every vowel
        const char* left;
        // Names in the order they go while the list still lives: for "abcdefg" the erase takes b,
        // then the predicate takes a and e front to back, which gives "bae".
        const char* goneOrder;
    };
    const Case cases[] = {
        {"b", "b", "", "b"},
        {"ab", "a", "b", "a"},
        {"xay", "a", "xy", "a"},
        {"abcdefg", "b", "cdfg", "bae"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> gone;
        {
            List list;
            for (const char* p = c.pushed; *p; ++p) list.push_back(std::make_unique<Tracked>(std::string(1, *p), gone));
            ASSERT_EQ(names(list), c.pushed);
            for (auto it = list.begin(); it != list.end(); ++it)
                if ((*it)->name == std::string(1, c.erased[0])) {
                    // The loop ends right after this, as the iterator is not to be used once its
                    // element is erased.
                    list.erase(it);
                    break;
                }
            list.eraseIf([](auto& t) { return std::string("aeiou").find(t->name) != std::string::npos; });
            EXPECT_EQ(names(list), c.left) << c.pushed;
            EXPECT_EQ(list.size(), std::string(c.left).size());
            std::string order;
            for (auto& g : gone) order += g;
            EXPECT_EQ(order, c.goneOrder) << c.pushed;
            // From here the journal holds only what is destroyed with the list at the closing
            // brace.
            gone.clear();
        }
        std::string rest;
        for (auto& g : gone) rest += g;
        EXPECT_EQ(rest, c.left) << "the rest go with the list, first to last";
    }
}

TEST(OwningList, MovingHandsOverEveryElementWhereverItLives) {
    // None, the in-place element alone, and that element with one or several in the other storage.
    for (int n : {0, 1, 2, 5}) {
        std::vector<std::string> gone;
        List from;
        for (int i = 0; i < n; ++i) from.push_back(std::make_unique<Tracked>(std::to_string(i), gone));
        const std::string all = names(from);
        List to(std::move(from));
        EXPECT_EQ(names(to), all);
        EXPECT_TRUE(from.empty());
        // The moved-from list must take new elements, here one for each kind of storage.
        from.push_back(std::make_unique<Tracked>("x", gone));
        from.push_back(std::make_unique<Tracked>("y", gone));
        from = std::move(to);
        EXPECT_EQ(names(from), all);
        EXPECT_EQ(gone, (std::vector<std::string>{"x", "y"})) << "what was there is destroyed";
        // n is one past the last index, so with an empty list even index 0 throws.
        EXPECT_THROW(from.at(static_cast<size_t>(n)), std::out_of_range);
    }
}
