/*
 * Estimates a line's width by decoding its UTF-8 and adding up a fixed advance per code point,
 * then scaling the sum by the font size.
 */
#include "engine/text/ApproximateTextMetrics.h"

#include <cstdint>

namespace eng {
namespace {

// Advance of one code point in em.
float advance(uint32_t cp) {
    if (cp == ' ') return 0.28f;
    if (cp >= 'A' && cp <= 'Z') return 0.68f;
    // Must come before the Cyrillic range that contains it, or capitals would get 0.62.
    if (cp >= 0x0410 && cp <= 0x042F) return 0.72f;  // Cyrillic capitals
    if (cp >= 0x0400 && cp <= 0x04FF) return 0.62f;
    if (cp >= 0x00C0 && cp <= 0x00DE) return 0.68f;  // Latin-1 capitals
    return 0.56f;
}

}  // namespace

float ApproximateTextMetrics::lineWidth(std::string_view s, float fontSize) {
    float em = 0;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        uint32_t cp;
        size_t len;
        if (c < 0x80) { cp = c; len = 1; }
        else if ((c >> 5) == 0x6) { cp = c & 0x1F; len = 2; }
        else if ((c >> 4) == 0xE) { cp = c & 0x0F; len = 3; }
        else if ((c >> 3) == 0x1E) { cp = c & 0x07; len = 4; }
        else { cp = 0xFFFD; len = 1; }  // a stray byte counts as one character
        // A sequence cut short by the end of the text is read only that far.
        if (i + len > s.size()) len = s.size() - i;
        // Each further byte adds six bits: D0 99 starts as 0x10 and becomes 0x419, a capital.
        for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        em += advance(cp);
        i += len;
    }
    return em * fontSize;
}

}  // namespace eng
