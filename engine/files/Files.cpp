#include "engine/files/Files.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <set>
#include <pwd.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/process/ProcessValues.h"
namespace eng {
namespace {

std::string& dataPath() {
    static std::string path;
    return path;
}

std::function<void(const std::string&)>& writeListener() {
    static std::function<void(const std::string&)> listener;
    return listener;
}

// The files whose stale temporaries this thread has already swept away, once per file.
std::set<std::string>& sweptPaths() {
    thread_local std::set<std::string> swept;
    return swept;
}

// The data folder unset, worked out again on first use; no listener; nothing swept yet.
[[maybe_unused]] const bool kSetupRegistered = ProcessValues::add(
    "Files",
    [] {
        dataPath().clear();
        writeListener() = nullptr;
    },
    ProcessValues::Kind::Setup);
[[maybe_unused]] const bool kPlayRegistered = ProcessValues::add("Files", [] { sweptPaths().clear(); });

bool writeFully(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::string Files::defaultDataPath(std::string* note) {
    // Only absolute folders count: a relative one would move with the current folder.
    auto absolute = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        if (v && v[0] == '/') return std::string(v);
        return std::nullopt;
    };
    std::string ignored;
    for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
        const char* v = std::getenv(name);
        if (v && *v && v[0] != '/') ignored += std::string(ignored.empty() ? "" : " and ") + name + " (not absolute)";
    }
    std::string path;
    if (auto xdg = absolute("XDG_DATA_HOME")) {
        path = *xdg + "/quillmere";
    } else if (auto home = absolute("HOME")) {
        path = *home + "/.local/share/quillmere";
    } else {
        const passwd* user = ::getpwuid(::getuid());
        if (user && user->pw_dir && user->pw_dir[0] == '/')
            path = std::string(user->pw_dir) + "/.local/share/quillmere";
        else
        {
            std::error_code ec;
            path = (std::filesystem::current_path(ec) / "quillmere-data").string();
        }
        if (note)
            *note = (ignored.empty() ? std::string("neither XDG_DATA_HOME nor HOME is set")
                                     : "ignoring " + ignored + ", and no absolute XDG_DATA_HOME or HOME is set") +
                    ": the save file and the log go to " + path;
        return path;
    }
    if (note && !ignored.empty()) *note = "ignoring " + ignored + ": the save file and the log go to " + path;
    return path;
}

const std::string& Files::persistentDataPath() {
    if (dataPath().empty()) setPersistentDataPath(defaultDataPath());
    return dataPath();
}

void Files::setPersistentDataPath(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    dataPath() = std::move(path);
    ensureFolder(dataPath());
}

bool Files::exists(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> Files::readAll(const std::string& path) {
    // Only a regular file: a pipe or a device at the path would wait or never end.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st{};
    std::optional<std::string> out;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        out.emplace();
        char buf[64 * 1024];
        for (;;) {
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                out.reset();
                break;
            }
            if (n == 0) break;
            out->append(buf, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    return out;
}

namespace {

// A name no one can have prepared a link at: the folder may be shared with other users'
// files, and a fixed temporary name would let a link there redirect the write.
std::string freshTemporaryName(const std::string& path) {
    uint64_t bits = 0;
#ifdef __EMSCRIPTEN__
    // The browser's libc has no getrandom; getentropy draws from the page's crypto source.
    if (::getentropy(&bits, sizeof bits) != 0) {
#else
    if (::getrandom(&bits, sizeof bits, 0) != static_cast<ssize_t>(sizeof bits)) {
#endif
        thread_local std::mt19937_64 fallback(std::random_device{}() ^ static_cast<uint64_t>(::getpid()));
        bits = fallback();
    }
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".tmp-%016llx", static_cast<unsigned long long>(bits));
    return path + suffix;
}

// Temporary files that a process ended mid-write left beside `path`. Only old ones: a
// younger one may belong to a write under way in another process.
void removeStaleTemporaries(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path file(path);
    const std::string prefix = file.filename().string() + ".tmp-";
    std::error_code ec;
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    const auto now = std::chrono::system_clock::now();
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() != prefix.size() + 16 || name.compare(0, prefix.size(), prefix) != 0) continue;
        struct stat st{};
        if (::lstat(it->path().c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
        const auto modified = std::chrono::system_clock::from_time_t(st.st_mtime);
        if (now - modified > std::chrono::minutes(1)) ::unlink(it->path().c_str());
    }
}

}  // namespace

bool Files::writeAtomically(const std::string& path, const std::string& bytes, std::string* error) {
    auto fail = [&](const char* what) {
        if (error) *error = std::string(what) + ": " + std::strerror(errno);
        return false;
    };
    if (sweptPaths().insert(path).second) removeStaleTemporaries(path);
    std::string tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        tmp = freshTemporaryName(path);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return fail("cannot create the temporary file");
    if (!writeFully(fd, bytes.data(), bytes.size())) {
        int saved = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        errno = saved;
        return fail("cannot write the temporary file");
    }
    if (::fsync(fd) != 0) {
        int saved = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        errno = saved;
        return fail("cannot flush the temporary file");
    }
    if (::close(fd) != 0) {
        ::unlink(tmp.c_str());
        return fail("cannot close the temporary file");
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        int saved = errno;
        ::unlink(tmp.c_str());
        errno = saved;
        return fail("cannot rename the temporary file");
    }
    // Make the rename itself durable.
    std::string folder = std::filesystem::path(path).parent_path().string();
    int dfd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    if (writeListener()) writeListener()(path);
    return true;
}

void Files::setWriteListener(std::function<void(const std::string& path)> listener) {
    writeListener() = std::move(listener);
}

bool Files::createEmpty(const std::string& path) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool Files::append(const std::string& path, const std::string& text) {
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = writeFully(fd, text.data(), text.size());
    return ::close(fd) == 0 && ok;
}

bool Files::ensureFolder(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return !ec && std::filesystem::is_directory(path, ec);
}

}  // namespace eng
