// The save tool, run as a player or a test script would run it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sys/wait.h>

#include "TestSupport.h"
#include "engine/files/Files.h"
#include "save/SaveCodec.h"
#include "tools/save/SaveJson.h"

namespace {

// status is the exit code, or -1 if the tool did not exit by itself, so a crash cannot pass for an
// expected 0, 1 or 2.
struct Run {
    int status;
    std::string out;  // standard output and standard error
};

// The command goes through the shell: spaces split args into arguments, and quotes inside it keep
// a word together. Standard error is merged in, so a test that compares out as a whole also proves
// that no message was printed.
Run run(const std::string& args) {
    std::string cmd = std::string(QUILLMERE_SAVE_TOOL) + " " + args + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    Run r{-1, {}};
    std::array<char, 4096> buf;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    // The loop above must reach the end of the output first: a tool that still writes when the
    // pipe closes can be killed by the signal for it.
    int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

SaveValue sample() {
    SaveValue v;
    v.progress_ended_levels = {3, 0, 1, 0, 0, 0, 49};
    v.indexSolvedWords[2] = {4, 0, 9};
    v.indexTakeHintSmall[2] = {1};
    v.iTHS[2] = {2};
    v.indexTakeHint[6] = {5};
    v.falseName[2] = {"ПР", "ёж", "ПР"};
    v.languageCount = 2;
    v.coins = -20;
    v.rate = true;
    return v;
}

// gtest builds a new fixture object for each test, so each test has its own folder object, and
// file() names a path in it.
class SaveTool : public ::testing::Test {
protected:
    std::string file(const char* name) const { return folder.path() + "/" + name; }
    TempDataFolder folder;
};

TEST_F(SaveTool, FreshWritesANewPlayersFile) {
    auto r = run("fresh " + file("s"));
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(eng::Files::readAll(file("s")), SaveCodec::encode(SavesValuesData(SaveValue{})));
}

TEST_F(SaveTool, DumpAndWriteRoundTripARecord) {
    ASSERT_TRUE(eng::Files::writeAtomically(file("in"), SaveCodec::encode(SavesValuesData(sample()))));
    auto dumped = run("dump " + file("in"));
    ASSERT_EQ(dumped.status, 0) << dumped.out;
    EXPECT_EQ(dumped.out, SaveJson::toJson(sample()));
    // Members in the record's field order.
    EXPECT_LT(dumped.out.find("\"coins\""), dumped.out.find("\"sound\""));
    EXPECT_LT(dumped.out.find("\"falseName\""), dumped.out.find("\"languageCount\""));

    ASSERT_TRUE(eng::Files::writeAtomically(file("in.json"), dumped.out));
    auto written = run("write " + file("in.json") + " " + file("out"));
    EXPECT_EQ(written.status, 0) << written.out;
    EXPECT_EQ(eng::Files::readAll(file("out")), eng::Files::readAll(file("in")));
}

// Exit code 1 marks a well-formed command that failed on its files; wrong usage gives 2, as tested
// below.
TEST_F(SaveTool, RefusesWhatIsNotASave) {
    ASSERT_TRUE(eng::Files::writeAtomically(file("text"), "just some text"));
    struct Case {
        std::string args, message;
    } cases[] = {
        {"dump " + file("text"), "is not a save file: no stream header"},
        {"dump " + file("missing"), "no such file"},
        {"write " + file("text") + " " + file("out"), "not valid JSON"},
        {"write " + file("missing") + " " + file("out"), "cannot read"},
    };
    for (const auto& c : cases) {
        auto r = run(c.args);
        EXPECT_EQ(r.status, 1) << c.args;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    }
    // Both refused writes had this path as their target, and neither left a file behind.
    EXPECT_FALSE(eng::Files::exists(file("out")));
}

// The game reads at most 4 MiB; the tool never writes a record that it would refuse.
TEST_F(SaveTool, WriteRefusesARecordLargerThanTheGameReads) {
    SaveValue v;
    // The number at the end makes each text different. Equal texts would be stored once and
    // referenced, and the file would stay small; these add up to over 6 million bytes, past the
    // limit of 4194304.
    for (int i = 0; i < 6000; ++i) v.falseName[0].push_back(std::string(1000, 'a') + std::to_string(i));
    ASSERT_TRUE(eng::Files::writeAtomically(file("big.json"), SaveJson::toJson(v)));
    auto r = run("write " + file("big.json") + " " + file("out"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("the game reads at most 4194304"), std::string::npos) << r.out;
    EXPECT_FALSE(eng::Files::exists(file("out")));
}

TEST_F(SaveTool, WritingOverADamagedFileKeepsIt) {
    ASSERT_TRUE(eng::Files::writeAtomically(file("s"), "damaged"));
    auto r = run("fresh " + file("s"));
    EXPECT_EQ(r.status, 0);
    // The old file is set aside and the command still succeeds. Only the start of the new name is
    // checked; what follows it is left open here.
    EXPECT_NE(r.out.find("damaged save file kept as " + file("s") + ".damaged-"), std::string::npos) << r.out;
}

TEST_F(SaveTool, BadUsageExitsWithTwoAndEveryCommandHasHelp) {
    // In turn: no command, an unknown one, a missing operand, one too many, a write with no output
    // path, and an unknown option.
    for (const char* args : {"", "frobnicate x", "fresh", "dump a b", "write a", "fresh --force x"}) {
        auto r = run(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.out.find("usage: quillmere-save"), std::string::npos) << r.out;
    }
    for (const char* cmd : {"fresh", "dump", "write"}) {
        auto r = run(std::string(cmd) + " --help");
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.out.find(std::string("usage: quillmere-save ") + cmd), std::string::npos) << r.out;
    }
    EXPECT_EQ(run("--help").status, 0);

    // What is echoed comes with its control bytes escaped.
    auto r = run("'fro\x1b[2Jb'");
    // The single quotes passed to the shell keep the escape byte and the bracket in one argument.
    // In C++ the hex escape ends at the bracket, so it stands for one byte.
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("unknown command 'fro\\x1b[2Jb'"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
}

TEST(SaveJson, RejectsAnythingButExactlyARecord) {
    const std::string good = SaveJson::toJson(SaveValue{});
    // Edits the first occurrence only. If the JSON lacks the text, find gives npos and replace
    // throws, so a changed JSON layout cannot turn a case into an unedited, valid record.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // The two 32-bit cases are one step past each end: 2147483647 and -2147483648 are the last
    // values that fit. 1e400 and -1e999 exceed even a double.
    struct Case {
        std::string json, message;
    } cases[] = {
        {"[1, 2]", "must be a JSON object"},
        {"{\"coins\": 1", "not valid JSON"},
        {good + "x", "not valid JSON"},
        {replaced("\"coins\": 180", "\"coins\": 180, \"coins\": 5"), "\"coins\" appears twice"},
        {replaced("\"coins\": 180,", ""), "\"coins\" is missing"},
        {replaced("\"coins\": 180", "\"coins\": 180, \"gems\": 1"), "\"gems\" is not a member"},
        {replaced("\"coins\": 180", "\"coins\": 2147483648"), "\"coins\" is out of the 32-bit range"},
        {replaced("\"coins\": 180", "\"coins\": -2147483649"), "\"coins\" is out of the 32-bit range"},
        {replaced("\"coins\": 180", "\"coins\": 1.5"), "\"coins\" must be a whole number"},
        {replaced("\"coins\": 180", "\"coins\": 1e400"), "a number that cannot be represented"},
        {replaced("\"iTHS\": [\n    [],", "\"iTHS\": [\n    [-1e999],"), "a number that cannot be represented"},
        {replaced("\"coins\": 180", "\"coins\": 180, \"g\\u001b[2Jms\": 1"), "\"g\\u001b[2Jms\" is not a member"},
        {replaced("\"coins\": 180", "\"coins\": true"), "\"coins\" must be a whole number"},
        {replaced("\"sound\": true", "\"sound\": 1"), "\"sound\" must be true or false"},
        {replaced("\"progress_ended_levels\": [\n    0,", "\"progress_ended_levels\": ["),
         "\"progress_ended_levels\" must be an array of 7 entries"},
        {replaced("\"iTHS\": [\n    [],", "\"iTHS\": [\n    [\"a\"],"), "\"iTHS\"[0][0] must be a whole number"},
        {replaced("\"iTHS\": [\n    [],", "\"iTHS\": [\n    7,"), "\"iTHS\"[0] must be an array"},
        {replaced("\"falseName\": [\n    [],", "\"falseName\": [\n    [3],"), "\"falseName\"[0][0] must be a text"},
    };
    for (const auto& c : cases) {
        SaveValue v;
        // No case sets coins to 42, so finding it afterwards shows that a refused JSON leaves the
        // target as it was.
        v.coins = 42;
        std::string error;
        EXPECT_FALSE(SaveJson::fromJson(c.json, v, &error)) << c.json;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(v.coins, 42);
    }
    SaveValue v;
    std::string error;
    EXPECT_TRUE(SaveJson::fromJson(SaveJson::toJson(sample()), v, &error)) << error;
    EXPECT_EQ(v, sample());
}

}  // namespace
