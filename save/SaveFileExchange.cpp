#include "save/SaveFileExchange.h"

#include "engine/files/Files.h"
#include "engine/log/Log.h"
#include "save/SaveCodec.h"
#include "save/SavesXMLLogic.h"

std::optional<std::string> SaveFileExchange::currentBytes() { return eng::Files::readAll(SavesXMLLogic::savePath()); }

std::string SaveFileExchange::backupPath() { return SavesXMLLogic::savePath() + ".backup"; }

SaveFileExchange::Result SaveFileExchange::replaceWith(std::string_view bytes) {
    auto fail = [](Outcome outcome, std::string reason) {
        eng::Log::error("the save file brought in was not taken: " + reason);
        return Result{outcome, std::move(reason)};
    };
    SaveCodec::Decoded decoded = SaveCodec::decode(bytes);
    if (decoded.status != SaveCodec::Decoded::Status::Record)
        return fail(Outcome::Refused, decoded.status == SaveCodec::Decoded::Status::ForeignRoot
                                          ? "it holds no record of this game (" + decoded.reason + ")"
                                          : "it is damaged: " + decoded.reason);
    const std::string path = SavesXMLLogic::savePath();
    std::string error;
    // The save it replaces is kept first: whatever the file brought in holds, the player
    // can go back to where they were.
    if (auto current = eng::Files::readAll(path)) {
        if (!eng::Files::writeAtomically(backupPath(), *current, &error))
            return fail(Outcome::NotWritten, "the current save could not be kept: " + error);
    }
    // Written as it came: the bytes the game's reader has just accepted.
    if (!eng::Files::writeAtomically(path, std::string(bytes), &error))
        return fail(Outcome::NotWritten, "it could not be written: " + error);
    eng::Log::debug("the save file was replaced by one the player brought in; the one before is " + backupPath());
    return Result{Outcome::Replaced, {}};
}
