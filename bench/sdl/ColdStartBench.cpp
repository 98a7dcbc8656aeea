/*
 * Times a complete run of the game binary: each iteration spawns it headless for one frame and
 * waits for it to exit, so the figure covers process creation through teardown. The arguments, the
 * data folder and the output redirection are prepared once, outside the timed loop.
 */
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The whole process, as a script starts it: exec, asset search, font, screens, one frame.
void BM_ColdStartHeadlessOneFrame(benchmark::State& state) {
    std::string data = QUILLMERE_BINARY_DIR "/bench-data/cold-start";
    std::filesystem::create_directories(data);
    std::vector<std::string> args{QUILLMERE_EXE, "--headless", "--frames", "1", "--seed", "1", "--data-dir", data};
    std::vector<char*> argv;
    // These pointers lead into the strings of args, so args must not change or go away while argv
    // is in use.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", 1 /* O_WRONLY */, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        int status = 0;
        if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) != 0 || waitpid(pid, &status, 0) < 0 ||
            !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("quillmere --headless --frames 1 failed");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
}
// The work happens in a child process, so wall time is measured; this process's own CPU time would
// leave nearly all of it out.
BENCHMARK(BM_ColdStartHeadlessOneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
