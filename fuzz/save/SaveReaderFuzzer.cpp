// Feeds arbitrary bytes to the save file reader. Besides the sanitizers' checks: whatever
// decodes to a record must survive being written and read again unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "save/SaveCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto decoded = SaveCodec::decode(std::string_view(reinterpret_cast<const char*>(data), size));
    if (decoded.status == SaveCodec::Decoded::Status::Damaged && decoded.reason.empty()) std::abort();
    if (decoded.status != SaveCodec::Decoded::Status::Record) return 0;
    auto again = SaveCodec::decode(SaveCodec::encode(*decoded.record));
    if (again.status != SaveCodec::Decoded::Status::Record || !(*again.record == *decoded.record)) std::abort();
    return 0;
}
