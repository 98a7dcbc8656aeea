#include "save/SavesXMLLogic.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <unistd.h>

#include "engine/files/Files.h"
#include "engine/log/Log.h"
#include "save/SaveCodec.h"
#include "save/SaveValue.h"

namespace {

constexpr const char* kWriteFailed = "Филе сохранений не найден";
constexpr const char* kNotFound = "файл сохранений не найден";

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
    if (!eng::Files::exists(path)) return true;
    auto bytes = eng::Files::readAll(path);
    if (bytes && SaveCodec::decode(*bytes).status == SaveCodec::Decoded::Status::Record) return true;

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

std::optional<SavesValuesData> SavesXMLLogic::LoadSave() {
    std::string path = savePath();
    if (!eng::Files::exists(path)) {
        eng::Log::error(kNotFound);
        return std::nullopt;
    }
    auto bytes = eng::Files::readAll(path);
    if (!bytes) {
        eng::Log::error("save file is damaged: it cannot be read");
        return std::nullopt;
    }
    auto decoded = SaveCodec::decode(*bytes);
    switch (decoded.status) {
    case SaveCodec::Decoded::Status::Record:
        return std::move(decoded.record);
    case SaveCodec::Decoded::Status::Damaged:
        eng::Log::error("save file is damaged: " + decoded.reason);
        return std::nullopt;
    case SaveCodec::Decoded::Status::ForeignRoot:
        break;
    }
    return std::nullopt;
}
