#include "level/WordText.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace {

// The code point starting at byte i, or -1 for a malformed sequence; advances i.
UChar32 next(std::string_view s, int32_t& i) {
    UChar32 c;
    const auto* bytes = reinterpret_cast<const uint8_t*>(s.data());
    U8_NEXT(bytes, i, static_cast<int32_t>(s.size()), c);
    return c;
}

// The start of the code point that ends just before byte i, and that code point.
UChar32 previous(std::string_view s, int32_t& i) {
    UChar32 c;
    const auto* bytes = reinterpret_cast<const uint8_t*>(s.data());
    U8_PREV(bytes, 0, i, c);
    return c;
}

// White space, and the invisible marks an editor may leave at a word's ends (the byte-order
// mark, the zero-width space): a word that starts with one reads as a different word.
bool trimmable(UChar32 c) { return u_isUWhiteSpace(c) || c == 0xFEFF || c == 0x200B; }

}  // namespace

std::string_view WordText::trim(std::string_view text) {
    int32_t begin = 0;
    const auto size = static_cast<int32_t>(text.size());
    while (begin < size) {
        int32_t at = begin;
        UChar32 c = next(text, at);
        if (c < 0 || !trimmable(c)) break;
        begin = at;
    }
    int32_t end = size;
    while (end > begin) {
        int32_t at = end;
        UChar32 c = previous(text, at);
        if (c < 0 || !trimmable(c)) break;
        end = at;
    }
    return text.substr(static_cast<size_t>(begin), static_cast<size_t>(end - begin));
}

std::string WordText::toUpper(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const auto size = static_cast<int32_t>(text.size());
    int32_t i = 0;
    while (i < size) {
        int32_t start = i;
        UChar32 c = next(text, i);
        if (c < 0) {
            out.append(text.substr(static_cast<size_t>(start), static_cast<size_t>(i - start)));
            continue;
        }
        UChar32 upper = u_toupper(c);
        char buffer[U8_MAX_LENGTH];
        int32_t length = 0;
        // u_toupper returns a valid code point, which always fits the buffer.
        U8_APPEND_UNSAFE(reinterpret_cast<uint8_t*>(buffer), length, upper);
        out.append(buffer, static_cast<size_t>(length));
    }
    return out;
}

std::vector<std::string> WordText::split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string WordText::replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    if (from.empty()) return std::string(text);
    size_t start = 0;
    while (true) {
        size_t at = text.find(from, start);
        if (at == std::string_view::npos) break;
        out.append(text.substr(start, at - start));
        out.append(to);
        start = at + from.size();
    }
    out.append(text.substr(start));
    return out;
}

std::string_view WordText::withoutBom(std::string_view text) {
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    if (text.substr(0, bom.size()) == bom) text.remove_prefix(bom.size());
    return text;
}
