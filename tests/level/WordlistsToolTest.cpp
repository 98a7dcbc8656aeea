/*
 * Runs the word list command-line tool as a separate process and judges it by its exit status, its
 * output and the files it leaves in a temporary level folder. The cases pin down three statuses: 0
 * for success or help, 1 when words are missing and 2 for wrong arguments.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sys/wait.h>

#include "tests/level/TempLevels.h"

namespace {

struct Run {
    int status;
    std::string output;  // standard output and error together
};

// Drains the pipe before closing it, because the exit status is known only once the process has
// ended. A status of -1 means that the pipe could not be opened or the process did not exit
// normally.
Run wordlists(const std::string& arguments) {
    std::string command = QUILLMERE_BINARY_DIR "/tools/wordlists/quillmere-wordlists " + arguments + " 2>&1";
    Run run{-1, {}};
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 512> buffer{};
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), n);
    int status = ::pclose(pipe);
    // pclose returns an encoded wait status, so an exit code of 2 has to be unpacked before it can
    // be compared with 2.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace

TEST(WordlistsTool, WrongArgumentsExitWithStatusTwoAndSayWhy) {
    TempLevels levels;
    struct Case { std::string arguments; const char* says; };
    // A number must fill the whole argument: 2x is refused, not read as 2.
    const Case cases[] = {
        {"", "--levels DIR is missing"},
        {"--levels", "--levels needs a folder"},
        {"--levels " + levels.path(), "expected FIRST and COUNT"},
        {"--levels " + levels.path() + " 0", "expected FIRST and COUNT"},
        {"--levels " + levels.path() + " x 1", "FIRST must be a level index"},
        {"--levels " + levels.path() + " -1 1", "FIRST must be a level index"},
        {"--levels " + levels.path() + " 0 0", "COUNT must be a number of levels"},
        {"--levels " + levels.path() + " 0 2x", "COUNT must be a number of levels"},
        {"--levels " + levels.path() + "/nowhere 0 1", "no folder at"},
        {"--verbose --levels " + levels.path() + " 0 1", "unknown option '--verbose'"},
    };
    for (const auto& c : cases) {
        auto run = wordlists(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << "\n" << run.output;
    }
}

TEST(WordlistsTool, HelpDescribesTheCommand) {
    auto run = wordlists("--help");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("usage: quillmere-wordlists --levels DIR FIRST COUNT"), std::string::npos);
}

TEST(WordlistsTool, WritesTheListsOfTheGivenLevels) {
    TempLevels levels;
    const char* master = "e:cat\nf:chat\nr:кот\ns:gato\np:gato\ng:katze\ni:gatto\n";
    levels.write("level_2/text/words.txt", master);
    levels.write("level_3/text/words.txt", master);
    // FIRST 2 and COUNT 2 cover levels 2 and 3, which makes 2 x 7 = 14 lists. The folder is given
    // with a trailing slash here, which must work too.
    auto run = wordlists("--levels " + levels.path() + "/ 2 2");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(levels.read("level_3/text/ru.txt"), "КОТ");
    EXPECT_FALSE(levels.exists("level_1/text/en.txt"));
    EXPECT_NE(run.output.find("14 word lists written for levels 2 to 3"), std::string::npos) << run.output;
}

TEST(WordlistsTool, MissingWordsAreAFailure) {
    TempLevels levels;
    // Only the e: key has words, so the run fails as a whole, yet en.txt is still written.
    levels.write("level_0/text/words.txt", "e:cat\n");
    auto run = wordlists("--levels " + levels.path() + " 0 1");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("No words for key \"f:\""), std::string::npos) << run.output;
    EXPECT_EQ(levels.read("level_0/text/en.txt"), "CAT");
}
