#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/text/FalseRestrictWarning.h"

extern char** environ;

// The real window at rest: the game on a virtual X display (Xvfb, drawing in software), left
// alone on one screen; the process's CPU time over a stretch of wall time, as a share of one
// core. Target: at most 2 % on the language screen (0), the level list (1) and the board (2).
namespace {

constexpr double kSettleSeconds = 2;
constexpr double kMeasureSeconds = 10;

pid_t spawn(std::vector<std::string> args, const std::vector<std::string>& extraEnv) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env(extraEnv);
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", 1 /* O_WRONLY */, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", 1, 0);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &quiet, nullptr, argv.data(), envp.data()) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&quiet);
    return pid;
}

void stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

// utime + stime of a live process, in seconds; < 0 once it is gone.
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) return -1;
    std::istringstream fields(line.substr(line.rfind(')') + 2));  // the name may hold spaces
    std::string skip;
    for (int i = 3; i < 14; ++i) fields >> skip;
    double user = 0, system = 0;
    fields >> user >> system;
    return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void BM_WindowAtRestCpuShare(benchmark::State& state) {
    const std::string screen = std::to_string(state.range(0));
    QUILLMERE_FALSE_RESTRICT_OFF  // a false alarm of GCC 12, see the header
    const std::string display = ":" + std::to_string(150 + getpid() % 100);
    QUILLMERE_FALSE_RESTRICT_ON
    const std::string data = QUILLMERE_BINARY_DIR "/bench-data/at-rest-" + screen;
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    pid_t xvfb = spawn({"Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {});
    if (xvfb == 0) {
        state.SkipWithError("Xvfb is not installed (apt-get install xvfb)");
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    for (auto _ : state) {
        pid_t game = spawn({QUILLMERE_EXE, "--screen", screen, "--seed", "1", "--data-dir", data},
                           {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"});
        std::this_thread::sleep_for(std::chrono::duration<double>(kSettleSeconds));
        double before = cpuSeconds(game);
        auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(kMeasureSeconds));
        double after = cpuSeconds(game);
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        stop(game);
        if (before < 0 || after < 0) {
            state.SkipWithError("the game did not keep running under Xvfb");
            break;
        }
        state.SetIterationTime(wall);
        state.counters["core_percent"] = 100 * (after - before) / wall;
    }
    stop(xvfb);
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_WindowAtRestCpuShare)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
