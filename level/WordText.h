#pragma once
#include <string>
#include <string_view>
#include <vector>

// The text operations of the word lists and master files, on UTF-8 by code point.
class WordText {
public:
    // Without the white space (Unicode White_Space, which includes CR, LF, tab and the
    // no-break space) and the invisible byte-order mark and zero-width space at both ends.
    static std::string_view trim(std::string_view text);
    // The simple upper-case mapping of every code point (ICU u_toupper), so a word keeps
    // its length: "straße" becomes "STRAßE". Bytes that are not valid UTF-8 are kept.
    static std::string toUpper(std::string_view text);
    // Split at every `separator`; empty pieces remain ("A,,B," gives "A", "", "B", "").
    static std::vector<std::string> split(std::string_view text, char separator);
    // Every occurrence of `from` (not empty) replaced by `to`.
    static std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);
    // A leading UTF-8 byte-order mark, which some editors write, removed.
    static std::string_view withoutBom(std::string_view text);
};
