#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Builds record bytes by hand for fixtures, independent of the game's writer.
struct Bytes {
    std::string b;

    Bytes& u8(int v) {
        b.push_back(static_cast<char>(v));
        return *this;
    }
    Bytes& i32(int32_t v) {
        auto u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((u >> (8 * i)) & 0xff));
        return *this;
    }
    // 7-bit variable-length byte count, then the bytes.
    Bytes& lps(std::string_view s) {
        auto n = static_cast<uint32_t>(s.size());
        do {
            uint8_t x = n & 0x7f;
            n >>= 7;
            u8(n ? (x | 0x80) : x);
        } while (n);
        b.append(s);
        return *this;
    }
    Bytes& raw(std::string_view s) {
        b.append(s);
        return *this;
    }
    Bytes& ref(int32_t id) { return u8(9).i32(id); }
};
