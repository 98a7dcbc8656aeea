/*
 * Changes case, splits and counts UTF-8 text by code points rather than bytes. Every path except
 * the ASCII shortcut in upper goes through forEachCodePoint, which decodes and repairs the text,
 * and append encodes the results again. Because the functions share one decoder, they agree on
 * where a code point ends.
 */
#include "data/TextCase.h"

#include <algorithm>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace {

constexpr UChar32 kReplacement = 0xFFFD;

// Calls f(codePoint) for each code point of `s`; ill-formed sequences arrive as U+FFFD.
template <class F>
void forEachCodePoint(std::string_view s, F&& f) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(s.data());
    const int32_t n = static_cast<int32_t>(s.size());
    int32_t i = 0;
    while (i < n) {
        UChar32 c;
        // U8_NEXT moves i past what it read even when the bytes are ill-formed, so the loop ends;
        // it reports such bytes as a negative c.
        U8_NEXT(bytes, i, n, c);
        f(c < 0 ? kReplacement : c);
    }
}

void append(std::string& out, UChar32 c) {
    uint8_t buf[U8_MAX_LENGTH];
    int32_t len = 0;
    UBool error = false;
    U8_APPEND(buf, len, U8_MAX_LENGTH, c, error);
    if (error) {
        len = 0;
        U8_APPEND_UNSAFE(buf, len, kReplacement);
    }
    out.append(reinterpret_cast<const char*>(buf), static_cast<size_t>(len));
}

template <class Map>
std::string mapEach(std::string_view s, Map map) {
    std::string out;
    out.reserve(s.size());
    forEachCodePoint(s, [&](UChar32 c) { append(out, map(c)); });
    return out;
}

}  // namespace

// The cast to unsigned char matters where char is signed: bytes from 0x80 up would otherwise be
// negative and pass as ASCII.
std::string TextCase::upper(std::string_view utf8) {
    // Plain ASCII (most slices and words) maps a to z alone, as the simple mapping does.
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        std::string out(utf8);
        for (char& c : out)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return out;
    }
    return mapEach(utf8, [](UChar32 c) { return u_toupper(c); });
}

std::string TextCase::lower(std::string_view utf8) {
    return mapEach(utf8, [](UChar32 c) { return u_tolower(c); });
}

std::vector<std::string> TextCase::codePoints(std::string_view utf8, size_t perPiece) {
    if (perPiece == 0) perPiece = 1;
    std::vector<std::string> out;
    // Rounds up to count a short last piece: 7 code points in threes give (7 + 2) / 3 = 3 pieces.
    out.reserve((length(utf8) + perPiece - 1) / perPiece);
    // Starting as if a piece were full makes the first code point open one, and leaves an empty
    // text with no pieces.
    size_t inPiece = perPiece;
    forEachCodePoint(utf8, [&](UChar32 c) {
        if (inPiece == perPiece) {
            out.emplace_back();
            inPiece = 0;
        }
        append(out.back(), c);
        ++inPiece;
    });
    return out;
}

size_t TextCase::length(std::string_view utf8) {
    size_t n = 0;
    forEachCodePoint(utf8, [&](UChar32) { ++n; });
    return n;
}
