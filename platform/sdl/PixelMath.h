#pragma once
// Small conversions between the engine's design units and colours and SDL's pixels, shared
// by the drawing code of this folder (its .cpp files only: SDL's types are complete here).
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/backend/Geometry.h"
#include "engine/view/Color.h"

namespace eng::sdl {

inline Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

inline SDL_Color toSdl(const Color& c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

inline uint32_t rgbOf(SDL_Color c) { return (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b; }
inline uint32_t argbOf(SDL_Color c) { return (uint32_t{c.a} << 24) | rgbOf(c); }

// Output pixels per local unit of an affine map (its area scale).
inline float pixelScale(const Affine& m) { return std::sqrt(std::fabs(m.a * m.d - m.b * m.c)); }

// An unrotated, unflipped map: boxes stay boxes, and SDL's blitters can draw them, which
// in software is many times faster than its triangle rasteriser.
inline bool axisAligned(const Affine& m) { return m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0; }

// The box through an axis-aligned map, snapped to whole pixels (edges that meet stay met).
inline SDL_Rect pixelBox(const Affine& m, const Rect& r) {
    int x0 = static_cast<int>(std::lround(m.a * r.x + m.tx)), y0 = static_cast<int>(std::lround(m.d * r.y + m.ty));
    int x1 = static_cast<int>(std::lround(m.a * (r.x + r.w) + m.tx));
    int y1 = static_cast<int>(std::lround(m.d * (r.y + r.h) + m.ty));
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace eng::sdl
