#pragma once
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// Runs a program to its end, as a shell would: no standard input, its two output streams
// kept. With `asUser` it runs under that user and group id (a root test's way to meet a
// folder it cannot write).
struct Process {
    int status = -1;  // the exit status, or 128 + the signal that ended it
    std::string out, err;

    static Process run(const std::vector<std::string>& args, const std::filesystem::path& scratch,
                       std::optional<uid_t> asUser = std::nullopt) {
        Process p;
        const auto outPath = scratch / "process.out", errPath = scratch / "process.err";
        pid_t pid = ::fork();
        if (pid == 0) {
            int in = ::open("/dev/null", O_RDONLY);
            int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (in < 0 || out < 0 || err < 0) ::_exit(125);
            ::dup2(in, 0);
            ::dup2(out, 1);
            ::dup2(err, 2);
            if (asUser && (::setgid(*asUser) != 0 || ::setuid(*asUser) != 0)) ::_exit(124);
            std::vector<char*> argv;
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        int ws = 0;
        if (pid > 0 && ::waitpid(pid, &ws, 0) == pid) p.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
        p.out = slurp(outPath);
        p.err = slurp(errPath);
        return p;
    }

    static std::string slurp(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};
