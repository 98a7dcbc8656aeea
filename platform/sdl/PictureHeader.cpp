/*
 * Finds a picture's claimed pixel size from the first bytes of its file, so that an oversized one
 * can be turned down before decoding. read() loads up to 256 KiB and tries the PNG layout, then
 * the JPEG one; refusal() turns too large a size into a message. A size lying beyond those bytes
 * counts as not found.
 */
#include "platform/sdl/PictureHeader.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace eng::sdl {
namespace {

long bigEndian(const unsigned char* p, int bytes) {
    long v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

// The signature, the IHDR chunk's length and type, then width and height.
std::optional<PictureSize> pngSize(const std::vector<unsigned char>& b) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes reach just past the height: 8 of signature, then 4 each of length, type, width and
    // height.
    if (b.size() < 24 || std::memcmp(b.data(), kSignature, 8) != 0 || std::memcmp(b.data() + 12, "IHDR", 4) != 0)
        return std::nullopt;
    return PictureSize{bigEndian(b.data() + 16, 4), bigEndian(b.data() + 20, 4)};
}

// The segments up to the first start-of-frame marker, which holds height and width.
std::optional<PictureSize> jpegSize(const std::vector<unsigned char>& b) {
    if (b.size() < 4 || b[0] != 0xff || b[1] != 0xd8) return std::nullopt;
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xff) return std::nullopt;
        const unsigned char marker = b[at + 1];
        if (marker == 0xff) {  // fill byte
            ++at;
            continue;
        }
        const size_t length = static_cast<size_t>(bigEndian(&b[at + 2], 2));
        // The three codes left out lie in the range but mark Huffman tables, a reserved extension
        // and arithmetic coding.
        const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            if (at + 9 > b.size()) return std::nullopt;
            return PictureSize{bigEndian(&b[at + 7], 2), bigEndian(&b[at + 5], 2)};
        }
        if (length < 2) return std::nullopt;
        // The length counts its own two bytes but not the marker's: from offset 2, a length of 16
        // leads to offset 20.
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<PictureSize> PictureHeader::read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // A JPEG's frame header follows its metadata segments, which stay well under this.
    std::vector<unsigned char> head(256 * 1024);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    // A file shorter than the buffer sets the stream's fail state, but gcount() still tells how
    // many bytes arrived.
    head.resize(static_cast<size_t>(in.gcount()));
    if (auto png = pngSize(head)) return png;
    return jpegSize(head);
}

std::string PictureHeader::refusal(const std::string& path) {
    auto size = read(path);
    if (!size || (size->width <= kMaxSide && size->height <= kMaxSide)) return {};
    return "its header claims " + std::to_string(size->width) + " x " + std::to_string(size->height) +
           " pixels, more than " + std::to_string(kMaxSide) + " x " + std::to_string(kMaxSide);
}

}  // namespace eng::sdl
