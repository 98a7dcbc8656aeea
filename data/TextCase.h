#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Casing and code-point slicing of UTF-8 text. Casing is the simple Unicode mapping of each
// code point on its own (ICU's u_toupper / u_tolower), so a text keeps its length in code
// points: "ß" stays "ß", "¿" and "¡" are unchanged, Cyrillic and accented Latin map.
//
// Ill-formed UTF-8 never stops the game: each ill-formed sequence (a stray continuation
// byte, a truncated or overlong sequence, a surrogate) becomes one U+FFFD, in every
// function here, so length() always equals codePoints().size().
class TextCase {
public:
    static std::string upper(std::string_view utf8);
    static std::string lower(std::string_view utf8);
    // One string per code point, in order; concatenated they give the (repaired) text. With
    // `perPiece` above one, each string holds that many code points, the last the rest.
    static std::vector<std::string> codePoints(std::string_view utf8, size_t perPiece = 1);
    // Length in code points.
    static size_t length(std::string_view utf8);
};
