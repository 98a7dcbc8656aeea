/*
 * Holds the process-wide FileTransfer pointer that install() replaces and installed() reads,
 * without owning it; the callback registered with ProcessValues sets it back to null.
 */
#include "engine/backend/FileTransfer.h"

#include "engine/process/ProcessValues.h"

namespace eng {
namespace {
FileTransfer*& current() {
    static FileTransfer* transfer = nullptr;
    return transfer;
}

[[maybe_unused]] const bool kRegistered =
    ProcessValues::add("FileTransfer", [] { current() = nullptr; }, ProcessValues::Kind::Setup);
}  // namespace

FileTransfer* FileTransfer::installed() { return current(); }
void FileTransfer::install(FileTransfer* transfer) { current() = transfer; }

}  // namespace eng
