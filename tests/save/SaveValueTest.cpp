/*
 * Exercises SaveValue and SaveManagement against real files in a temporary data folder, with the
 * log captured. A test puts a file in place with store, ValueSave or raw bytes, runs operations on
 * a record, then checks the record, the file as inFile reads it back, and the log lines. ValueSave
 * and LoadSave take no path; they act on the folder of the TempDataFolder in force, so a test that
 * makes its own inside a loop works there for that pass.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <fstream>
#include <limits>

#include "TestSupport.h"
#include "data/LangList.h"
#include "engine/files/Files.h"
#include "engine/log/Log.h"
#include "save/SaveCodec.h"
#include "save/SaveManagement.h"
#include "save/SaveValue.h"

namespace {

using eng::LogLevel;
namespace fs = std::filesystem;

// Matched against whole log lines, so the spelling must stay exactly as the game logs it. The
// first goes with a missing file on load, the second with a failed write.
const char* kNotFound = "файл сохранений не найден";
const char* kWriteFailed = "Филе сохранений не найден";

void writeFile(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the caller goes on; binary mode keeps them unchanged.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Reads through a new record, so nothing held in memory by the tested one can hide what the file
// says.
SaveValue inFile() {
    SaveValue v;
    v.coins = -999;  // shows whether the load replaced it
    v.LoadSave();
    return v;
}

std::vector<std::string> keptFiles(const std::string& folder) {
    std::vector<std::string> out;
    // rfind with position 0 can match only at the start, which makes it a prefix test. Directory
    // order is unspecified, so the sort below gives kept[0] and kept[1] a stable meaning.
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().rfind("quillmere.brenholt.damaged-", 0) == 0) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

int damagedLines(const eng::LogCapture& log) {
    int n = 0;
    for (const auto& l : log.lines())
        if (l.level == LogLevel::Error && l.text.rfind("save file is damaged: ", 0) == 0) ++n;
    return n;
}

// Lines that start with `prefix`.
int linesStarting(const eng::LogCapture& log, const std::string& prefix) {
    int n = 0;
    for (const auto& l : log.lines())
        if (l.level == LogLevel::Error && l.text.rfind(prefix, 0) == 0) ++n;
    return n;
}

class SaveValueTest : public ::testing::Test {
protected:
    // LangList::translate is shared by the whole process, so it is reset on both sides of a test;
    // the DeleteProgress test sets it to 2.
    void SetUp() override { LangList::translate = 0; }
    void TearDown() override { LangList::translate = 0; }
    // Writes a complete default record, not the coins alone, replacing what the file held.
    void store(int32_t coins) {
        SaveValue v;
        v.coins = coins;
        v.ValueSave();
    }
    TempDataFolder folder;
    eng::LogCapture log;
};

TEST_F(SaveValueTest, CoinOperationsStartFromTheFileAndNeverWrite) {
    // Each operation takes the balance from the file and changes only memory: with 5000 in memory
    // and 180 in the file, PlusCoins(30, 1) gives 210, and the file still says 180. A second
    // argument of 1 adds; 0 and 2 both take. Sums past the int32 ends stay at the end.
    struct Case {
        const char* name;
        int32_t file;
        std::function<void(SaveValue&)> op;
        int32_t expected;
    } cases[] = {
        {"PlusCoins(30, 1) adds", 180, [](SaveValue& v) { v.PlusCoins(30, 1); }, 210},
        {"PlusCoins(30, 0) takes", 180, [](SaveValue& v) { v.PlusCoins(30, 0); }, 150},
        {"PlusCoins(30, 2) takes", 180, [](SaveValue& v) { v.PlusCoins(30, 2); }, 150},
        {"ChangeCoins adds", 180, [](SaveValue& v) { v.ChangeCoins(7); }, 187},
        {"Change_Coins past the balance", 180, [](SaveValue& v) { v.Change_Coins(200); }, -20},
        {"a balance at the top stays there", std::numeric_limits<int32_t>::max(),
         [](SaveValue& v) { v.ChangeCoins(10); }, std::numeric_limits<int32_t>::max()},
        {"a balance at the bottom stays there", std::numeric_limits<int32_t>::min(),
         [](SaveValue& v) { v.Change_Coins(10); }, std::numeric_limits<int32_t>::min()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store(c.file);
        SaveValue v;
        v.coins = 5000;  // changed in memory, never written: lost
        v.sizeTiles = 1;
        c.op(v);
        EXPECT_EQ(v.coins, c.expected);
        EXPECT_EQ(v.sizeTiles, 1);  // nothing but the coins is loaded
        EXPECT_EQ(inFile().coins, c.file);
    }
}

TEST_F(SaveValueTest, LoadSaveCoinsGivesTheBalanceAsText) {
    store(-20);
    SaveValue v;
    v.languageCount = 4;
    EXPECT_EQ(v.LoadSaveCoins(), "-20");
    EXPECT_EQ(v.coins, -20);
    EXPECT_EQ(v.languageCount, 4);
}

TEST_F(SaveValueTest, LoadReplacesListsRatherThanMerging) {
    SaveValue saved;
    saved.indexSolvedWords[1] = {3};
    saved.ValueSave();
    SaveValue v;
    v.indexSolvedWords[1] = {1, 2};
    v.falseName[0] = {"ab"};
    v.LoadSave();
    EXPECT_EQ(v, saved);

    // Loads reuse storage between records; nothing of one load may leak into the next.
    SaveValue{}.ValueSave();
    SaveValue w;
    w.LoadSave();
    EXPECT_EQ(w, SaveValue{});
    saved.ValueSave();
    v.LoadSave();
    w.LoadSave();
    EXPECT_EQ(v, saved);
    EXPECT_EQ(w, saved);
}

TEST_F(SaveValueTest, DeleteProgressClosesOnlyTheCurrentLanguage) {
    SaveValue saved;
    for (int l = 0; l < SaveValue::kLanguages; ++l) {
        saved.progress_ended_levels[l] = 49;
        saved.indexTakeHintSmall[l] = {1};
        saved.indexSolvedWords[l] = {0, 1};
        saved.indexTakeHint[l] = {2};
        saved.iTHS[l] = {0};
        saved.falseName[l] = {"ab"};
    }
    saved.coins = 321;
    saved.ValueSave();

    // translate is the index of the current language. Only index 2 may change, from 49 to 50, with
    // its five lists emptied.
    LangList::translate = 2;
    SaveValue v;
    v.coins = 1;  // reloaded first
    v.DeleteProgress();
    SaveValue expected = saved;
    expected.progress_ended_levels[2] = 50;
    for (auto* lists : {&expected.indexTakeHintSmall, &expected.indexSolvedWords, &expected.indexTakeHint, &expected.iTHS})
        (*lists)[2].clear();
    expected.falseName[2].clear();
    EXPECT_EQ(v, expected);
    // DeleteProgress writes the file itself, unlike the coin operations.
    EXPECT_EQ(inFile(), expected);

    v.DeleteProgress();  // past the last level: nothing caps it
    EXPECT_EQ(inFile().progress_ended_levels[2], 51);
}

TEST_F(SaveValueTest, AMissingFileIsLoggedAndReplacesNothing) {
    store(50);
    fs::remove(folder.savePath());  // removed while the game runs
    struct Case {
        const char* name;
        std::function<void(SaveValue&)> op;
    } cases[] = {
        {"LoadSave", [](SaveValue& v) { v.LoadSave(); }},
        {"LoadSaveCoins", [](SaveValue& v) { EXPECT_EQ(v.LoadSaveCoins(), "42"); }},
        {"ChangeCoins", [](SaveValue& v) { v.ChangeCoins(5); }},
        {"Change_Coins", [](SaveValue& v) { v.Change_Coins(5); }},
        {"PlusCoins", [](SaveValue& v) { v.PlusCoins(5, 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaveValue v;
        v.coins = 42;
        v.indexSolvedWords[0] = {9};
        SaveValue before = v;
        c.op(v);
        EXPECT_EQ(v, before);
    }
    // Five operations failed in a row but gave one line. The file exists again for a moment after
    // the store below, which lets the next loss be logged anew.
    EXPECT_EQ(log.count(LogLevel::Error, kNotFound), 1) << "logged once while the file is missing";
    EXPECT_FALSE(eng::Files::exists(folder.savePath()));

    store(51);
    fs::remove(folder.savePath());
    inFile();
    EXPECT_EQ(log.count(LogLevel::Error, kNotFound), 2) << "missing again after it was read: logged again";
}

// Whatever is at the save path and no regular file: read without waiting, logged once with
// its kind, moved aside whole at the next save, and the game saves normally.
TEST_F(SaveValueTest, SomethingOtherThanAFileAtTheSavePathIsMovedAsideAndTheGameSaves) {
    // keptIsIt looks at the kept entry itself: it must be the same kind of folder, pipe or link,
    // not a copy of its contents. Opening a pipe with no writer blocks and /dev/zero never ends,
    // so a load that read them as plain files would hang.
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* why;  // as the log gives it
        std::function<bool(const fs::path&)> keptIsIt;
    } cases[] = {
        {"a folder", [](const std::string& p) { fs::create_directories(p + "/inside"); }, "it is a folder, not a regular file",
         [](const fs::path& k) { return fs::is_directory(k / "inside"); }},
        {"a named pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "it is a named pipe, not a regular file",
         [](const fs::path& k) { return fs::is_fifo(k); }},
        {"a link to a device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
         "it is a link to a character device, not a regular file", [](const fs::path& k) { return fs::read_symlink(k) == "/dev/zero"; }},
        {"a link round in a loop", [](const std::string& p) { fs::create_symlink(p, p); },
         "it is a link that leads round in a loop", [](const fs::path& k) { return fs::is_symlink(k); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder and log of its own for each case, so counts start at zero and one case's kept
        // file is not found by the next.
        TempDataFolder own;
        eng::LogCapture lines;
        c.make(own.savePath());
        const std::string damage = std::string("save file is damaged: ") + c.why;
        SaveValue v;
        v.coins = 42;
        v.LoadSave();
        v.LoadSave();
        EXPECT_EQ(v.coins, 42);
        EXPECT_EQ(lines.count(LogLevel::Error, damage), 1);

        v.ValueSave();
        auto kept = keptFiles(own.path());
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_TRUE(c.keptIsIt(kept[0]));
        EXPECT_TRUE(lines.contains(LogLevel::Error, "damaged save file kept as " + kept[0] + ": " + c.why));
        EXPECT_EQ(inFile().coins, 42);
        EXPECT_EQ(lines.count(LogLevel::Error, kWriteFailed), 0);
    }
}

// On a full disk every save attempt fails; the damaged file is kept once, not once per
// attempt, and the failure is logged once, then counted.
TEST_F(SaveValueTest, OnAFullDiskADamagedFileIsKeptOnceAndTheFailureLoggedOnce) {
    writeFile(folder.savePath(), "damaged");
    SaveValue v;
    v.coins = 8;
    {
        FullDisk full;
        // The first failure is logged plainly and the tenth with its count, so 12 attempts give
        // these two lines. count compares whole lines, which is why the plain text is found once
        // and not twice.
        for (int i = 0; i < 12; ++i) v.ValueSave();
    }
    EXPECT_EQ(keptFiles(folder.path()).size(), 1u);
    EXPECT_EQ(linesStarting(log, "damaged save file kept as "), 1);
    EXPECT_EQ(log.count(LogLevel::Error, kWriteFailed), 1);
    EXPECT_EQ(log.count(LogLevel::Error, std::string(kWriteFailed) + " (10 times so far)"), 1);
    // The save path still holds the damaged bytes although a kept file exists already, and the
    // good write that follows must not keep them a second time.
    EXPECT_EQ(*eng::Files::readAll(folder.savePath()), "damaged");

    v.ValueSave();  // room again
    EXPECT_EQ(inFile().coins, 8);
    EXPECT_EQ(keptFiles(folder.path()).size(), 1u);
    {
        FullDisk full;
        v.ValueSave();
    }
    EXPECT_EQ(log.count(LogLevel::Error, kWriteFailed), 2) << "a new failure after a good write is logged";
}

TEST_F(SaveValueTest, AFailedWriteIsLoggedAndKeepsThePreviousFile) {
    store(77);
    auto before = eng::Files::readAll(folder.savePath());
    SaveValue v;
    v.coins = 5;
    {
        FullDisk full;
        v.ValueSave();
    }
    EXPECT_EQ(log.count(LogLevel::Error, kWriteFailed), 1);
    EXPECT_EQ(v.coins, 5);
    EXPECT_EQ(eng::Files::readAll(folder.savePath()), before);
}

TEST_F(SaveValueTest, ADamagedFileIsLoggedOnceAndKeptBeforeItIsReplaced) {
    std::string good = SaveCodec::encode(SavesValuesData(SaveValue{}));
    // The explicit length 3 is needed because the first byte is zero, which would end a C string.
    // The other two are a file cut in half and an empty one.
    for (std::string damaged : {std::string("\x00\x01\x02", 3), good.substr(0, good.size() / 2), std::string()}) {
        SCOPED_TRACE(damaged.size());
        TempDataFolder own;
        eng::LogCapture lines;
        writeFile(own.savePath(), damaged);
        SaveValue v;
        v.coins = 42;
        v.LoadSave();
        EXPECT_EQ(v.coins, 42);
        EXPECT_EQ(damagedLines(lines), 1);
        v.ChangeCoins(3);
        // Not 45: without a readable balance to start from, the operation changes nothing.
        EXPECT_EQ(v.coins, 42);
        EXPECT_EQ(damagedLines(lines), 1) << "logged once while the damage lasts";

        v.ValueSave();
        auto kept = keptFiles(own.path());
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(eng::Files::readAll(kept[0]), damaged);
        EXPECT_EQ(linesStarting(lines, "damaged save file kept as " + kept[0] + ": "), 1);
        EXPECT_EQ(inFile().coins, 42);

        v.ValueSave();  // the file is sound now: nothing more to keep
        EXPECT_EQ(keptFiles(own.path()).size(), 1u);
    }
}

TEST_F(SaveValueTest, DamageFoundTwiceKeepsBothFiles) {
    writeFile(folder.savePath(), "first");
    SaveValue{}.ValueSave();
    writeFile(folder.savePath(), "second");
    SaveValue{}.ValueSave();
    auto kept = keptFiles(folder.path());
    ASSERT_EQ(kept.size(), 2u);
    // Compared as a set, since nothing here ties the order of the names to the order of the saves.
    std::set<std::string> contents = {*eng::Files::readAll(kept[0]), *eng::Files::readAll(kept[1])};
    EXPECT_EQ(contents, (std::set<std::string>{"first", "second"}));
}

TEST_F(SaveValueTest, AnotherRootClassIsSilentlyNoRecordAndStillKept) {
    std::string bytes = SaveCodec::encode(SavesValuesData(SaveValue{}));
    // Both names have 15 characters, so the length stored before the name still fits and only the
    // class differs.
    bytes.replace(bytes.find("SavesValuesData"), 15, "OtherValuesData");
    writeFile(folder.savePath(), bytes);
    SaveValue v;
    v.coins = 9;
    v.LoadSave();
    EXPECT_EQ(v.coins, 9);
    // Loading is silent for a foreign root, but the save below still keeps the file, and logs that
    // as an error.
    EXPECT_TRUE(log.lines().empty());
    v.ValueSave();
    auto kept = keptFiles(folder.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(log.contains(LogLevel::Error,
                             "damaged save file kept as " + kept[0] + ": its root object is not a SavesValuesData"));
}

TEST_F(SaveValueTest, SaveManagementActsOnItsOwnRecord) {
    store(180);
    SaveManagement m;
    m.LoadSave();
    EXPECT_EQ(m.HowManyCoins(), "180");
    m.PlusCoins(30, 1);
    EXPECT_EQ(inFile().coins, 180);  // not written until asked
    m.ValueSave();
    EXPECT_EQ(inFile().coins, 210);
    m.PlusCoins(10, 0);
    // PlusCoins left 200 in memory, but HowManyCoins reads the balance from the file, which still
    // has 210.
    EXPECT_EQ(m.HowManyCoins(), "210");
}

}  // namespace
