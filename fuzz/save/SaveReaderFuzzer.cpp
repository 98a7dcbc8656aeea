// Feeds arbitrary bytes to the save file reader. Besides the sanitizers' checks: the fast
// pass over the game's own layout must agree with the generic record reader, and whatever
// decodes to a record must survive being written and read again unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "save/CanonicalSaveReader.h"
#include "save/SaveCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto generic = SaveCodec::decodeGeneric(bytes);
    if (generic.status == SaveCodec::Decoded::Status::Damaged && generic.reason.empty()) std::abort();
    if (auto fast = CanonicalSaveReader::read(bytes)) {
        if (generic.status != SaveCodec::Decoded::Status::Record || !(*fast == *generic.record)) std::abort();
    }
    // Loads reuse one record's storage from file to file: no trace of an earlier input.
    static SavesValuesData reused;
    auto into = SaveCodec::decodeInto(bytes, reused);
    if (into.status != generic.status) std::abort();
    if (generic.status != SaveCodec::Decoded::Status::Record) return 0;
    if (!(reused == *generic.record)) std::abort();
    auto again = SaveCodec::decode(SaveCodec::encode(*generic.record));
    if (again.status != SaveCodec::Decoded::Status::Record || !(*again.record == *generic.record)) std::abort();
    return 0;
}
