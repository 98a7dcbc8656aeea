#include "engine/backend/FileTransfer.h"

namespace eng {
namespace {
FileTransfer*& current() {
    static FileTransfer* transfer = nullptr;
    return transfer;
}
}  // namespace

FileTransfer* FileTransfer::installed() { return current(); }
void FileTransfer::install(FileTransfer* transfer) { current() = transfer; }

}  // namespace eng
