// Checks that the generated level content still follows tools/content/things.tsv, the master
// list it is made from, and that every OpenMoji picture keeps its attribution.
#include <gtest/gtest.h>

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/text/FalseRestrictWarning.h"

namespace {

// The source tree's root, set by the build, so the tests read the table and the assets where they
// lie, whatever the working directory.
const std::string kRoot = QUILLMERE_SOURCE_DIR;
// The line prefixes of words.txt, in the order of Thing::words: the same index picks the prefix
// and the word, so neither list may be reordered alone.
const char* const kKeys[] = {"e:", "f:", "r:", "s:", "p:", "g:", "i:"};

// One row of things.tsv. Its place among the rows of its level matters too, since the tests count
// it as the index of the word block and of the picture.
struct Thing {
    std::string source;
    std::vector<std::string> words;  // en fr ru sp pt ge it
    int level = 0;
};

// Keeps empty cells, so that columns can be counted. std::getline gives no last cell when the line
// ends in the separator, so that one is added by hand: "a,b," split at a comma gives "a", "b" and
// "". An empty line gives no cells at all.
std::vector<std::string> split(const std::string& line, char by) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    for (std::string cell; std::getline(in, cell, by);) cells.push_back(cell);
    if (!line.empty() && line.back() == by) cells.emplace_back();
    return cells;
}

std::vector<Thing> readThings() {
    std::ifstream in(kRoot + "/tools/content/things.tsv");
    std::vector<Thing> things;
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        auto cells = split(line, '\t');
        // Nine columns: the source, seven words and the level. A row of another width is reported
        // and skipped, and reading goes on; later rows of its level then count one index lower, so
        // other tests may fail along with it.
        if (cells.size() != 9) {
            ADD_FAILURE() << "things.tsv: " << cells.size() << " columns in: " << line;
            continue;
        }
        // The word range is half open: cells 1 to 7. std::stoi throws when the level cell doesn't
        // begin with a number.
        things.push_back({cells[0], {cells.begin() + 1, cells.begin() + 8}, std::stoi(cells[8])});
    }
    return things;
}

// Binary mode leaves line breaks as they are, so comparisons see the file's exact bytes. A file
// that cannot be opened reads as an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The picture's file name part after the index, as build_levels.py makes it from the English word:
// plain ASCII, accents folded (PIÑATA -> pinata), every other run of characters a single hyphen.
std::string slug(const std::string& english) {
    UErrorCode status = U_ZERO_ERROR;
    // UTF-16 never needs more units than UTF-8 has bytes, and one is added for the terminator.
    // Decomposing can lengthen the text, hence the larger second buffer; if even that is too
    // small, ICU sets an error status instead of writing past the end.
    std::vector<UChar> utf16(english.size() + 1), folded(4 * english.size() + 8);
    int32_t length = 0;
    u_strFromUTF8(utf16.data(), static_cast<int32_t>(utf16.size()), &length, english.data(),
                  static_cast<int32_t>(english.size()), &status);
    // NFKD parts a letter from its accent: Ñ becomes N and a combining tilde, which the loop below
    // then drops as a non-spacing mark.
    const UNormalizer2* nfkd = unorm2_getNFKDInstance(&status);
    length = unorm2_normalize(nfkd, utf16.data(), length, folded.data(), static_cast<int32_t>(folded.size()),
                              &status);
    // One check serves all three ICU calls, as each does nothing once status holds an error. The
    // returned text has characters that no slug contains, so it matches no picture and shows the
    // word at fault.
    if (U_FAILURE(status)) return "<" + english + " does not decompose>";
    std::string out;
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        U16_NEXT(folded.data(), i, length, c);
        if (u_charType(c) == U_NON_SPACING_MARK) continue;
        c = u_tolower(c);
        // A hyphen is added only after a letter or digit, so none leads and a run gives one: "ICE
        // - CREAM" becomes "ice-cream". One left at the end is removed after the loop.
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) out += static_cast<char>(c);
        else if (!out.empty() && out.back() != '-') out += '-';
    }
    while (!out.empty() && out.back() == '-') out.pop_back();
    return out;
}

// The index is padded to two digits, 3 to "03", so that names sort by index up to 99.
QUILLMERE_FALSE_RESTRICT_OFF  // a false alarm of GCC 12, see the header
std::string twoDigits(size_t k) { return (k < 10 ? "0" : "") + std::to_string(k); }
QUILLMERE_FALSE_RESTRICT_ON

}  // namespace

// A set refuses a second insert of the same source, which marks the repeat. The check for an empty
// table keeps the loop from passing with nothing to look at.
TEST(ThingsTable, EverySourceAppearsOnce) {
    auto things = readThings();
    ASSERT_FALSE(things.empty());
    std::set<std::string> seen;
    for (const auto& thing : things) EXPECT_TRUE(seen.insert(thing.source).second) << thing.source << " twice";
}

TEST(ThingsTable, MasterWordFilesFollowTheTable) {
    std::map<int, std::vector<Thing>> levels;
    // Rows keep their table order within a level, and that order gives the number in each "# 00"
    // heading below.
    for (auto& thing : readThings()) levels[thing.level].push_back(thing);
    ASSERT_FALSE(levels.empty());
    for (const auto& [level, things] : levels) {
        std::string expected;
        for (size_t k = 0; k < things.size(); ++k) {
            expected += "# " + twoDigits(k) + "\n";
            for (size_t language = 0; language < 7; ++language)
                expected += kKeys[language] + things[k].words[language] + "\n";
        }
        std::string path = kRoot + "/assets/levels/level_" + std::to_string(level) + "/text/words.txt";
        // The whole file is compared, so an extra line or a changed order fails as well as a wrong
        // word. A missing file reads as empty and fails too.
        EXPECT_EQ(readFile(path), expected)
            << path << " is stale: run tools/content/build_levels.py and quillmere-wordlists";
    }
}

TEST(ThingsTable, EveryOpenMojiPictureIsAttributedAndNothingElse) {
    std::map<int, size_t> next;
    std::set<std::string> wanted;
    for (const auto& thing : readThings()) {
        // Counted before the source is looked at, since pictures of both sources share one
        // numbering: an OpenMoji thing in the third row of its level gets 02.
        size_t k = next[thing.level]++;
        if (thing.source.rfind("openmoji:", 0) != 0) continue;
        wanted.insert("levels/level_" + std::to_string(thing.level) + "/image/" + twoDigits(k) + "-" +
                      slug(thing.words[0]) + ".png");
    }
    ASSERT_FALSE(wanted.empty());

    std::set<std::string> listed;
    std::stringstream licences(readFile(kRoot + "/assets/LICENSES.md"));
    for (std::string line; std::getline(licences, line);) {
        // The search minds case: a line that has only `openmoji` in small letters is passed over.
        if (line.find("OpenMoji") == std::string::npos) continue;
        auto cells = split(line, '`');
        // Splitting at backquotes leaves the quoted texts in the odd cells: "| `a` | `b` |" gives
        // "| ", "a", " | ", "b", " |".
        for (size_t i = 1; i < cells.size(); i += 2)
            if (cells[i].rfind("levels/level_", 0) == 0) listed.insert(cells[i]);
    }
    for (const auto& file : wanted) {
        EXPECT_TRUE(listed.count(file)) << file << " is an OpenMoji picture missing from LICENSES.md";
        EXPECT_TRUE(std::filesystem::exists(kRoot + "/assets/" + file)) << file << " does not exist";
    }
    // The other direction: a listed file that the table doesn't give to OpenMoji fails here.
    for (const auto& file : listed)
        EXPECT_TRUE(wanted.count(file)) << file << " is listed as OpenMoji in LICENSES.md but is not one";
}

TEST(ThingsTable, EveryPictureIsNamedAfterItsIndexAndEnglishWord) {
    std::map<int, std::set<std::string>> wanted;
    for (const auto& thing : readThings()) {
        auto& names = wanted[thing.level];
        // The set's size before the insert is the thing's index. Each name begins with a new
        // index, so no two are equal and the size grows by one a row.
        names.insert(twoDigits(names.size()) + "-" + slug(thing.words[0]) + ".png");
    }
    ASSERT_FALSE(wanted.empty());
    for (const auto& [level, names] : wanted) {
        std::string folder = kRoot + "/assets/levels/level_" + std::to_string(level) + "/image";
        std::set<std::string> found;
        // The order of a directory listing is unspecified, so the names go into a set. Comparing
        // the two sets finds missing, surplus and misnumbered files alike.
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            found.insert(entry.path().filename().string());
        EXPECT_EQ(found, names) << folder << " does not follow things.tsv: run tools/content/build_levels.py";
    }
}

namespace {

// The picture package a thing's source names, as LICENSES.md must name it.
std::string packageOf(const Thing& thing) {
    return thing.source.rfind("openmoji:", 0) == 0 ? "`openmoji`" : "`fluentui-emoji`";
}

// The level pictures' rows of LICENSES.md: their cells split at " | ".
std::vector<std::vector<std::string>> pictureRows() {
    std::vector<std::vector<std::string>> rows;
    std::stringstream licences(readFile(kRoot + "/assets/LICENSES.md"));
    for (std::string line; std::getline(licences, line);) {
        if (line.rfind("| `levels/level_", 0) != 0 || line.find("/image/") == std::string::npos) continue;
        std::vector<std::string> cells;
        // Starts after the opening "| " and steps over each " | ". In "| `x` | A | B |" the cells
        // begin at 2, 8 and 12; after the last bar the position is 16, past the end, where find
        // returns npos and ends the loop.
        for (size_t at = 2, bar; (bar = line.find(" |", at)) != std::string::npos; at = bar + 3)
            cells.push_back(line.substr(at, bar - at));
        rows.push_back(cells);
    }
    return rows;
}

// Returns the texts between pairs of backquotes, which split leaves in the odd cells.
std::vector<std::string> quoted(const std::string& text) {
    auto cells = split(text, '`');
    std::vector<std::string> names;
    for (size_t i = 1; i < cells.size(); i += 2) names.push_back(cells[i]);
    return names;
}

}  // namespace

// Each picture falls under one row of LICENSES.md (listed by name, or under the row for all the
// others), and that row names the package the picture comes from and a licence that exists.
TEST(ThingsTable, EveryPictureHasItsPackageAndLicenceListed) {
    auto rows = pictureRows();
    ASSERT_FALSE(rows.empty()) << "LICENSES.md lists no level pictures";
    // This pointer and those in rowOf point into rows, which must not change while they are in
    // use.
    const std::vector<std::string>* everyOther = nullptr;
    std::map<std::string, const std::vector<std::string>*> rowOf;
    for (const auto& row : rows) {
        ASSERT_GE(row.size(), 3u) << "a LICENSES.md row without file, source and licence: " << row.front();
        for (const auto& name : quoted(row[0])) {
            // The star isn't matched as a pattern: its row serves every picture that no row lists
            // by name. If several rows have one, the last is kept.
            if (name.find('*') != std::string::npos) everyOther = &row;
            else rowOf[name] = &row;
        }
        EXPECT_FALSE(row[2].empty()) << row[0] << " has no licence";
        // A licence file may lie under assets or in the root of the source tree.
        for (const auto& file : quoted(row[2]))
            EXPECT_TRUE(std::filesystem::exists(kRoot + "/assets/" + file) || std::filesystem::exists(kRoot + "/" + file))
                << "the licence " << file << " named in LICENSES.md does not exist";
    }

    std::map<int, std::vector<Thing>> levels;
    for (auto& thing : readThings()) levels[thing.level].push_back(thing);
    for (const auto& [level, things] : levels) {
        std::string folder = "levels/level_" + std::to_string(level) + "/image";
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(kRoot + "/assets/" + folder))
            files.push_back(folder + "/" + entry.path().filename().string());
        // The two-digit prefixes make name order the same as index order, so files[k] is the
        // picture of things[k].
        std::sort(files.begin(), files.end());
        // Must stop the test: with more files than things, the loop below would read past the end
        // of things.
        ASSERT_EQ(files.size(), things.size()) << folder;
        for (size_t k = 0; k < files.size(); ++k) {
            auto named = rowOf.find(files[k]);
            // A row that lists the picture by name goes before the row for all the others.
            const auto* row = named != rowOf.end() ? named->second : everyOther;
            ASSERT_NE(row, nullptr) << files[k] << " falls under no row of LICENSES.md";
            EXPECT_NE((*row)[1].find(packageOf(things[k])), std::string::npos)
                << files[k] << " comes from " << packageOf(things[k]) << " but its LICENSES.md row names another source";
        }
    }
}

// OpenMoji's flat, outlined pictures stand out among the Fluent ones: one a level at most.
TEST(ThingsTable, OpenMojiPicturesStayTheExceptionAtOneALevel) {
    std::map<int, std::vector<std::string>> openMoji;  // level -> its OpenMoji things' English words
    for (const auto& thing : readThings())
        if (thing.source.rfind("openmoji:", 0) == 0) openMoji[thing.level].push_back(thing.words[0]);
    // Only levels with an OpenMoji picture have an entry here; the others meet the limit without a
    // check.
    for (const auto& [level, words] : openMoji) {
        std::string all;
        for (const auto& word : words) all += " " + word;
        EXPECT_LE(words.size(), 1u) << "level " << level << " has " << words.size() << " OpenMoji pictures:" << all;
    }
}
