#include "save/SavesXMLLogic.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <string_view>
#include <unistd.h>

#include "engine/files/Files.h"
#include "engine/log/Log.h"
#include "save/SaveCodec.h"
#include "save/SaveValue.h"

namespace {

constexpr const char* kWriteFailed = "Филе сохранений не найден";
constexpr const char* kNotFound = "файл сохранений не найден";

enum class ReadResult { Read, Missing, Unreadable };

constexpr size_t kBufferSize = 64 * 1024;

std::string& readBuffer() {
    thread_local std::string buffer;
    return buffer;
}

// After a file larger than any save: let its memory go rather than keep it.
void releaseLargeBuffer() {
    if (readBuffer().size() > kBufferSize) std::string().swap(readBuffer());
}

// The whole file in one open, read and close: loads are frequent and the record is small,
// so the buffer is kept per thread. A regular file gives less than asked only at its end,
// so one read usually does. `bytes` points into the buffer until the next read.
ReadResult readSaveFile(const std::string& path, std::string_view* bytes, std::string* why) {
    std::string& buffer = readBuffer();
    if (buffer.size() < kBufferSize) buffer.resize(kBufferSize);
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *why = std::strerror(errno);
        return errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::Unreadable;
    }
    size_t size = 0;
    for (;;) {
        ssize_t n = ::read(fd, buffer.data() + size, buffer.size() - size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int err = errno;
            ::close(fd);
            *why = std::strerror(err);
            // A folder where the file should be is no save file either.
            return err == EISDIR ? ReadResult::Missing : ReadResult::Unreadable;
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
    if (r == ReadResult::Read && SaveCodec::decode(view).status == SaveCodec::Decoded::Status::Record) {
        releaseLargeBuffer();
        return true;
    }
    std::optional<std::string> bytes;
    if (r == ReadResult::Read) bytes = std::string(view);
    releaseLargeBuffer();

    std::string base = path + ".damaged-" + utcStamp();
    std::string kept = base;
    for (int n = 2; eng::Files::exists(kept); ++n) kept = base + "-" + std::to_string(n);
    // A hard link keeps the very file without copying it and leaves it in place should
    // the write that follows fail; a copy serves where links are not possible.
    bool ok = ::link(path.c_str(), kept.c_str()) == 0;
    if (!ok && bytes) ok = eng::Files::writeAtomically(kept, *bytes);
    if (ok)
        eng::Log::error("damaged save file kept as " + kept);
    else
        eng::Log::error("cannot keep the damaged save file: " + std::string(std::strerror(errno)));
    return ok;
}

void SavesXMLLogic::SavesValues(const SaveValue& saveVal) {
    std::string path = savePath();
    if (!keepDamagedFile(path)) {
        eng::Log::error(kWriteFailed);
        return;
    }
    std::string error;
    if (!eng::Files::writeAtomically(path, SaveCodec::encode(SavesValuesData(saveVal)), &error)) {
        eng::Log::error(kWriteFailed);
        eng::Log::debug("save file not written: " + error);
    }
}

bool SavesXMLLogic::LoadInto(SavesValuesData& into) {
    std::string_view bytes;
    std::string why;
    switch (readSaveFile(savePath(), &bytes, &why)) {
    case ReadResult::Missing:
        eng::Log::error(kNotFound);
        return false;
    case ReadResult::Unreadable:
        eng::Log::error("save file is damaged: it cannot be read: " + why);
        return false;
    case ReadResult::Read:
        break;
    }
    auto decoded = SaveCodec::decodeInto(bytes, into);
    releaseLargeBuffer();
    switch (decoded.status) {
    case SaveCodec::Decoded::Status::Record:
        return true;
    case SaveCodec::Decoded::Status::Damaged:
        eng::Log::error("save file is damaged: " + decoded.reason);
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
