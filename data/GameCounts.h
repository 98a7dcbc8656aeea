#pragma once

// How many languages and levels the game has: every text table, balance table and
// per-language save array is sized by these.
namespace GameCounts {
inline constexpr int kLanguages = 7;
inline constexpr int kLevels = 50;
}  // namespace GameCounts
