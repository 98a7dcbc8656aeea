#pragma once
#include <string_view>

// The screens by index. Going back from a screen opens the one with the index below it.
namespace ScreenIndex {
constexpr int Language = 0;
constexpr int LevelSelection = 1;
constexpr int Board = 2;
constexpr int Start = 3;
constexpr int WordListBuilder = 4;  // development screen, opened only with --screen 4
constexpr int Count = 5;

std::string_view name(int index);
}  // namespace ScreenIndex
