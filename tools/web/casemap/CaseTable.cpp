// Prints how the game's text functions change every Unicode scalar value, one line for each
// that any of them changes: "U+00DF upper=U+00DF lower=U+00DF word=U+00DF space=0". Built for
// the desktop (the system's ICU) and for the browser (ICU compiled in); the two tables must
// be the same, byte for byte.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "data/TextCase.h"
#include "level/WordText.h"

namespace {

std::string utf8(uint32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// The code points of a text, as "U+XXXX" joined by spaces (a mapping may give several).
std::string codes(std::string_view text) {
    std::string out;
    for (const std::string& cp : TextCase::codePoints(text)) {
        uint32_t c = static_cast<unsigned char>(cp[0]);
        int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        c &= extra == 0 ? 0x7F : extra == 1 ? 0x1F : extra == 2 ? 0x0F : 0x07;
        for (int i = 1; i <= extra; ++i) c = (c << 6) | (static_cast<unsigned char>(cp[i]) & 0x3F);
        char buf[16];
        std::snprintf(buf, sizeof buf, "%sU+%04X", out.empty() ? "" : " ", static_cast<unsigned>(c));
        out += buf;
    }
    return out.empty() ? "-" : out;
}

}  // namespace

int main() {
    long changed = 0;
    for (uint32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;  // surrogates are no scalar values
        std::string text = utf8(c);
        std::string upper = TextCase::upper(text), lower = TextCase::lower(text), word = WordText::toUpper(text);
        bool space = WordText::trim(text).empty();
        if (upper == text && lower == text && word == text && !space) continue;
        ++changed;
        std::printf("U+%04X upper=%s lower=%s word=%s space=%d\n", static_cast<unsigned>(c), codes(upper).c_str(),
                    codes(lower).c_str(), codes(word).c_str(), space ? 1 : 0);
    }
    std::printf("%ld code points change\n", changed);
    return 0;
}
