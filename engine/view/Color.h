#pragma once
#include <cmath>

namespace eng {

// Four floats in 0..1, red, green, blue, alpha.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr bool operator==(const Color&) const = default;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

// How bright a colour looks, 0 (black) to 1 (white), from its sRGB channels: the relative
// luminance that text contrast is judged by.
inline float relativeLuminance(float r, float g, float b) {
    auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(r) + 0.7152f * linear(g) + 0.0722f * linear(b);
}
inline float relativeLuminance(const Color& c) { return relativeLuminance(c.r, c.g, c.b); }

// The contrast of two luminances, 1 (none) to 21 (black on white), whichever is lighter.
inline float contrastRatio(float l1, float l2) {
    return l1 > l2 ? (l1 + 0.05f) / (l2 + 0.05f) : (l2 + 0.05f) / (l1 + 0.05f);
}

}  // namespace eng
