#pragma once
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "save/SaveValue.h"

// A player well into the game: progress in several languages, the open level of English
// (language 0) part way through with solved words, bought slices, a word shown whole and
// decoys, other languages' lists filled too, and every setting off its default. A write
// that starts from a fresh record, or drops any field, differs from it somewhere.
//
// English level index 12 (ten words, see kTenWords): HOUSE (0) and MOON (5) solved, CAT (2)
// with its first slice bought, TREE (1) shown whole.
inline SaveValue richRecord() {
    SaveValue s;
    s.progress_ended_levels = {12, 3, 0, 27, 49, 6, 50};
    s.indexSolvedWords[0] = {0, 5};
    s.indexTakeHintSmall[0] = {2, 1};
    s.iTHS[0] = {0, 1};  // TREE: TR, EE, its last slice bought
    s.indexTakeHint[0] = {1};
    s.falseName[0] = {"QZ", "XJ", "VK"};
    s.indexSolvedWords[1] = {4};
    s.falseName[1] = {"WY"};
    s.indexSolvedWords[3] = {1, 0, 7};
    s.indexTakeHintSmall[3] = {3};
    s.iTHS[3] = {1};
    s.indexTakeHint[3] = {3, 9};
    s.falseName[3] = {"ÑO", "QQ"};
    s.indexSolvedWords[5] = {2};
    s.indexTakeHintSmall[5] = {6};
    s.iTHS[5] = {0};
    s.falseName[5] = {"ÄÖ", "ẞX"};
    s.languageCount = 0;
    s.sizeTiles = 1;
    s.coins = 4321;
    s.sound = false;
    s.rate = true;
    return s;
}

namespace record_diff_detail {
template <typename T>
std::string show(const std::vector<T>& v) {
    std::ostringstream out;
    out << '{';
    for (size_t i = 0; i < v.size(); ++i) out << (i ? ", " : "") << v[i];
    out << '}';
    return out.str();
}
inline std::string show(int32_t v) { return std::to_string(v); }
inline std::string show(bool v) { return v ? "true" : "false"; }

template <typename T>
void field(std::ostringstream& out, const std::string& name, const T& want, const T& got) {
    if (!(want == got)) out << "  " << name << ": expected " << show(want) << ", saved " << show(got) << '\n';
}
template <typename Lists>
void perLanguage(std::ostringstream& out, const std::string& name, const Lists& want, const Lists& got) {
    for (size_t t = 0; t < want.size(); ++t) field(out, name + "[" + std::to_string(t) + "]", want[t], got[t]);
}
}  // namespace record_diff_detail

// Every field in which `got` differs from `want`, one line each; empty when they are equal.
inline std::string recordDiff(const SaveValue& want, const SaveValue& got) {
    using namespace record_diff_detail;
    std::ostringstream out;
    for (size_t t = 0; t < want.progress_ended_levels.size(); ++t)
        field(out, "progress_ended_levels[" + std::to_string(t) + "]", want.progress_ended_levels[t],
              got.progress_ended_levels[t]);
    perLanguage(out, "indexTakeHintSmall", want.indexTakeHintSmall, got.indexTakeHintSmall);
    perLanguage(out, "indexSolvedWords", want.indexSolvedWords, got.indexSolvedWords);
    perLanguage(out, "indexTakeHint", want.indexTakeHint, got.indexTakeHint);
    perLanguage(out, "iTHS", want.iTHS, got.iTHS);
    perLanguage(out, "falseName", want.falseName, got.falseName);
    field(out, "languageCount", want.languageCount, got.languageCount);
    field(out, "sizeTiles", want.sizeTiles, got.sizeTiles);
    field(out, "coins", want.coins, got.coins);
    field(out, "sound", want.sound, got.sound);
    field(out, "rate", want.rate, got.rate);
    // A field added to the record later and not listed above still fails here.
    if (out.str().empty() && !(want == got)) out << "  a field recordDiff does not list differs\n";
    return out.str();
}

// EXPECT_TRUE(sameRecord(want, got)): a failure lists the fields that differ.
inline ::testing::AssertionResult sameRecord(const SaveValue& want, const SaveValue& got) {
    const std::string diff = recordDiff(want, got);
    if (diff.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the saved record differs:\n" << diff;
}
