// Kills a process that keeps loading, changing and saving the record, at random moments,
// and checks that the file it leaves always holds the state before or after the save that
// was under way: never a torn or empty file, and no damaged copy ever set aside.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "data/LangList.h"
#include "engine/files/Files.h"
#include "save/SaveValue.h"
#include "save/SavesXMLLogic.h"
#include "tests/support/TestEnvironment.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWordsPerLevel = 10;

int languageOf(const SaveValue& r) { return r.coins % SaveValue::kLanguages; }

// A level closes once it has all its words; DeleteProgress then loads and writes itself.
bool closesLevel(const SaveValue& r) {
    return r.indexSolvedWords[languageOf(r)].size() >= static_cast<size_t>(kWordsPerLevel);
}

// A solved word and a hint, as the board would record them. Strings of changing length
// and repeats keep the file's size and layout moving from one save to the next.
void solveWord(SaveValue& r) {
    int lang = languageOf(r);
    r.coins += 3;
    auto& solved = r.indexSolvedWords[lang];
    solved.push_back(static_cast<int32_t>(solved.size()));
    r.falseName[lang].push_back(std::string(1 + r.coins % 5, static_cast<char>('A' + r.coins % 26)));
    r.indexTakeHintSmall[lang].push_back(r.coins % 20);
    r.iTHS[lang].push_back(0);
    r.sound = !r.sound;
}

// What one step of the writer leaves in the file, replayed in memory.
SaveValue next(SaveValue r) {
    if (closesLevel(r)) {
        int lang = languageOf(r);
        r.progress_ended_levels[lang] += 1;
        r.indexTakeHintSmall[lang].clear();
        r.indexSolvedWords[lang].clear();
        r.indexTakeHint[lang].clear();
        r.iTHS[lang].clear();
        r.falseName[lang].clear();
    } else {
        solveWord(r);
    }
    return r;
}

// The writer: announces each step on the pipe, then does it (one save per step), as the
// game's components do: reload, change, write the whole record. It never returns.
[[noreturn]] void writer(int announce) {
    for (;;) {
        char step = 's';
        if (::write(announce, &step, 1) != 1) ::_exit(3);
        SaveValue r;
        r.LoadSave();
        if (closesLevel(r)) {
            LangList::translate = languageOf(r);
            r.DeleteProgress();
        } else {
            solveWord(r);
            r.ValueSave();
        }
    }
}

// Steps announced by a writer until its pipe closes.
long drain(int fd) {
    long steps = 0;
    char buf[4096];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) {
            steps += n;
        } else if (n == 0 || errno != EINTR) {
            return steps;
        }
    }
}

std::optional<SaveValue> readFile() {
    auto data = SavesXMLLogic::LoadSave();
    if (!data) return std::nullopt;
    SaveValue r;
    data->moveInto(r);
    return r;
}

}  // namespace

TEST(SaveCrash, KilledWhileSavingLeavesTheStateBeforeOrAfter) {
    // On a disk: the kills must land inside saves that take a while, as they do for players.
    TestEnvironment env(TestEnvironment::Assets::Own, TestEnvironment::Ads::Scripted, TestEnvironment::Storage::Disk);
    SaveValue fresh;
    fresh.ValueSave();

    // states[i]: the file after i completed steps since the start of the test.
    std::vector<SaveValue> states{fresh};
    auto state = [&](size_t i) -> const SaveValue& {
        while (states.size() <= i) states.push_back(next(states.back()));
        return states[i];
    };

    std::mt19937 rng(20261222);
    // Mostly short lives, so most kills land in the first few saves, some long enough to
    // cross several level closes.
    std::uniform_int_distribution<int> shortLife(0, 3000), longLife(0, 40000);
    constexpr int kKills = 220;
    size_t done = 0;  // completed steps in the file before this life
    long beforeCount = 0, afterCount = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int fds[2];
        ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            writer(fds[1]);
        }
        ::close(fds[1]);
        // The clock starts once the writer is under way, so a busy machine still sees saves;
        // long lives first wait for a dozen announced steps, so that the run crosses level
        // closes however slow the machine is.
        const bool longOne = kill % 4 == 0;
        const long warmUp = longOne ? 12 : 1;
        long seen = 0;
        while (seen < warmUp) {
            char buf[16];
            ssize_t n = ::read(fds[0], buf, static_cast<size_t>(std::min<long>(16, warmUp - seen)));
            if (n < 0 && errno == EINTR) continue;
            ASSERT_GT(n, 0) << "the writer stopped announcing steps";
            seen += n;
        }
        int micros = longOne ? longLife(rng) : shortLife(rng);
        std::this_thread::sleep_for(std::chrono::microseconds(micros));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended by itself (status " << status << ")";
        long announced = seen + drain(fds[0]);
        ::close(fds[0]);

        // Every announced step but the last has finished; the last may or may not have.
        std::optional<SaveValue> got = readFile();
        ASSERT_TRUE(got) << "kill " << kill << " after " << micros << " us left no readable save file";
        size_t before = done + static_cast<size_t>(announced) - 1;
        if (*got == state(before)) {
            ++beforeCount;
            done = before;
        } else {
            ASSERT_EQ(*got, state(before + 1))
                << "kill " << kill << " after " << micros << " us, in step " << before + 1
                << ": the file holds neither the state before nor the state after it";
            ++afterCount;
            done = before + 1;
        }
    }

    for (auto& entry : fs::directory_iterator(env.data()))
        EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos)
            << "a sound file was taken for a damaged one: " << entry.path();
    EXPECT_GT(done, 50u) << "the writer barely saved anything; the kills prove little";
    EXPECT_GT(state(done).progress_ended_levels[0] + state(done).progress_ended_levels[1], 0)
        << "no level was ever closed";
    // Both outcomes must have happened, or the kills never landed inside a save.
    EXPECT_GT(beforeCount, 0);
    EXPECT_GT(afterCount, 0);
    RecordProperty("steps", static_cast<int>(done));
}
