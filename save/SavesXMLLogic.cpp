#include "save/SavesXMLLogic.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/files/Files.h"
#include "engine/log/Log.h"
#include "save/SaveCodec.h"
#include "save/SaveValue.h"

namespace {

constexpr const char* kWriteFailed = "Филе сохранений не найден";
constexpr const char* kNotFound = "файл сохранений не найден";

enum class ReadResult { Read, Missing, Unreadable, NotRegular };

constexpr size_t kBufferSize = 64 * 1024;

std::string& readBuffer() {
    thread_local std::string buffer;
    return buffer;
}

// After a file larger than any save: let its memory go rather than keep it.
void releaseLargeBuffer() {
    if (readBuffer().size() > kBufferSize) std::string().swap(readBuffer());
}

// What a path that is no regular file holds, for the log.
std::string kindOf(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return "a folder";
    if (S_ISFIFO(st.st_mode)) return "a named pipe";
    if (S_ISCHR(st.st_mode)) return "a character device";
    if (S_ISBLK(st.st_mode)) return "a block device";
    if (S_ISSOCK(st.st_mode)) return "a socket";
    return "not a regular file";
}

// The whole file in one open, read and close: loads are frequent and the record is small,
// so the buffer is kept per thread. Opened without blocking, and read only when it is a
// regular file: a pipe or a device there would wait or never end. `bytes` points into the
// buffer until the next read; `why` says what went wrong.
ReadResult readSaveFile(const std::string& path, std::string_view* bytes, std::string* why) {
    std::string& buffer = readBuffer();
    if (buffer.size() < kBufferSize) buffer.resize(kBufferSize);
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        int err = errno;
        *why = std::strerror(err);
        if (err == ENOENT || err == ENOTDIR) return ReadResult::Missing;
        if (err == ELOOP) {
            *why = "it is a link that leads round in a loop";
            return ReadResult::NotRegular;
        }
        return ReadResult::Unreadable;
    }
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        struct stat own{};
        bool link = ::lstat(path.c_str(), &own) == 0 && S_ISLNK(own.st_mode);
        *why = "it is " + std::string(link ? "a link to " : "") + kindOf(st) + ", not a regular file";
        ::close(fd);
        return ReadResult::NotRegular;
    }
    size_t size = 0;
    for (;;) {
        ssize_t n = ::read(fd, buffer.data() + size, buffer.size() - size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int err = errno;
            ::close(fd);
            *why = std::strerror(err);
            return ReadResult::Unreadable;
        }
        size += static_cast<size_t>(n);
        if (n == 0 || size < buffer.size()) break;
        if (size > SaveCodec::kMaxFileSize) break;  // too large to be a save: the decoder says so
        buffer.resize(buffer.size() * 2);
    }
    ::close(fd);
    *bytes = std::string_view(buffer.data(), size);
    return ReadResult::Read;
}

// Kinds of repeated errors, per save file: each is logged once until it is over.
std::string repeatKind(const char* what, const std::string& path) { return "save " + path + " " + what; }

// A copy of `bytes` already kept beside `path`, if there is one.
std::optional<std::string> keptCopyOf(const std::string& path, std::string_view bytes) {
    namespace fs = std::filesystem;
    const fs::path file(path);
    const std::string prefix = file.filename().string() + ".damaged-";
    std::error_code ec;
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().rfind(prefix, 0) != 0) continue;
        struct stat st{};
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
            static_cast<size_t>(st.st_size) != bytes.size())
            continue;
        auto kept = eng::Files::readAll(it->path().string());
        if (kept && *kept == bytes) return it->path().string();
    }
    return std::nullopt;
}

std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

}  // namespace

std::string SavesXMLLogic::savePath() { return eng::Files::persistentDataPath() + "/quillmere.brenholt"; }

bool SavesXMLLogic::keepDamagedFile(const std::string& path) {
    std::string_view view;
    std::string why;
    ReadResult r = readSaveFile(path, &view, &why);
    if (r == ReadResult::Missing) return true;
    std::optional<std::string> bytes;
    if (r == ReadResult::Read) {
        SaveCodec::Decoded decoded = SaveCodec::decode(view);
        if (decoded.status == SaveCodec::Decoded::Status::Record) {
            releaseLargeBuffer();
            return true;
        }
        why = decoded.reason;
        // Kept once per content: a write that keeps failing (a full disk) must not keep
        // a new copy on every attempt.
        if (auto kept = keptCopyOf(path, view)) {
            releaseLargeBuffer();
            return true;
        }
        bytes = std::string(view);
    }
    releaseLargeBuffer();

    std::string base = path + ".damaged-" + utcStamp();
    std::string kept = base;
    struct stat taken{};
    for (int n = 2; ::lstat(kept.c_str(), &taken) == 0; ++n) kept = base + "-" + std::to_string(n);
    bool ok;
    if (r == ReadResult::NotRegular) {
        // A folder, a pipe, a device or a link to one: moved out of the way whole.
        ok = ::rename(path.c_str(), kept.c_str()) == 0;
    } else {
        // A hard link keeps the very file without copying it and leaves it in place should
        // the write that follows fail; a copy serves where links are not possible.
        ok = ::link(path.c_str(), kept.c_str()) == 0;
        if (!ok && bytes) ok = eng::Files::writeAtomically(kept, *bytes);
    }
    if (ok) {
        eng::Log::error("damaged save file kept as " + kept + ": " + why);
        eng::Log::clearRepeats(repeatKind("keep", path));
    } else {
        eng::Log::errorOnce(repeatKind("keep", path), "cannot keep the damaged save file (" + why +
                                                          "): " + std::strerror(errno) +
                                                          "; it is left alone and not written over");
    }
    return ok;
}

void SavesXMLLogic::SavesValues(const SaveValue& saveVal) {
    std::string path = savePath();
    if (!keepDamagedFile(path)) {
        eng::Log::errorOnce(repeatKind("write", path), kWriteFailed);
        return;
    }
    std::string error;
    if (!eng::Files::writeAtomically(path, SaveCodec::encode(SavesValuesData(saveVal)), &error)) {
        if (eng::Log::errorOnce(repeatKind("write", path), kWriteFailed))
            eng::Log::debug("save file not written: " + error);
        return;
    }
    // The file is sound now: whatever was wrong with it is over.
    eng::Log::clearRepeats(repeatKind("", path));
}

bool SavesXMLLogic::LoadInto(SavesValuesData& into) {
    const std::string path = savePath();
    const std::string missing = repeatKind("missing", path), damaged = repeatKind("damaged", path);
    std::string_view bytes;
    std::string why;
    switch (readSaveFile(path, &bytes, &why)) {
    case ReadResult::Missing:
        eng::Log::errorOnce(missing, kNotFound);
        return false;
    case ReadResult::Unreadable:
        eng::Log::errorOnce(damaged + " unreadable", "save file is damaged: it cannot be read: " + why);
        return false;
    case ReadResult::NotRegular:
        eng::Log::errorOnce(damaged + " " + why, "save file is damaged: " + why);
        return false;
    case ReadResult::Read:
        break;
    }
    eng::Log::clearRepeats(missing);
    auto decoded = SaveCodec::decodeInto(bytes, into);
    releaseLargeBuffer();
    switch (decoded.status) {
    case SaveCodec::Decoded::Status::Record:
        eng::Log::clearRepeats(damaged);
        return true;
    case SaveCodec::Decoded::Status::Damaged:
        eng::Log::errorOnce(damaged + " " + decoded.reason, "save file is damaged: " + decoded.reason);
        return false;
    case SaveCodec::Decoded::Status::ForeignRoot:
        break;
    }
    return false;
}

std::optional<SavesValuesData> SavesXMLLogic::LoadSave() {
    SavesValuesData data;
    if (!LoadInto(data)) return std::nullopt;
    return data;
}
