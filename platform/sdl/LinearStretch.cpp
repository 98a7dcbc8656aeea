/*
 * Stretches part of a 32-bit surface over the whole of another with bilinear filtering in integer
 * arithmetic. axis works out once per direction where output pixels sample; then, for each output
 * row, two source rows are mixed into a buffer and neighbouring pixels of that buffer are mixed
 * along x. Positions are 16.16 fixed point, of which the top seven fraction bits serve as the
 * weight. stretchAsSdl picks this code in the browser and SDL's own stretch elsewhere.
 */
#include "platform/sdl/LinearStretch.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

namespace eng::sdl {
namespace {

// Seven bits keep a channel's weighted sum at 255 * 128 = 32640 or less, which fits a 16-bit lane
// even when read as signed.
constexpr int kPrecision = 7;
constexpr uint32_t kOne = 1u << kPrecision;

// For 1.5, held as 0x18000, the index is 1 and the fraction 64 of 128.
uint32_t fraction(int fp) { return (static_cast<uint32_t>(fp) >> (16 - kPrecision)) & (kOne - 1); }
int sourceIndex(int fp) { return static_cast<int>(static_cast<uint32_t>(fp) >> 16); }

// Where the first output pixel samples, the step, and how many output pixels at each end
// sample outside the source's pixel centres (and are held at its edge), as SDL reckons them.
struct Axis {
    int start, step, before, after;
};

// Stretching 2 pixels to 4 gives a step of 0.5 and a start of -0.25, so the samples fall at -0.25,
// 0.25, 0.75 and 1.25: one is held at each end and the middle two mix with weights 32 and 96.
Axis axis(int sourceSize, int size) {
    Axis a{};
    a.step = static_cast<int>((static_cast<uint32_t>(sourceSize) << 16) / static_cast<uint32_t>(size));
    const int half = 1 << 15;
    // The first pixel's centre in source coordinates, rounded as SDL does.
    const int64_t high = int64_t{a.step} * (half >> 16), low = int64_t{a.step} * (half & 0xFFFF);
    a.start = static_cast<int>(high + ((low + 0x8000) >> 16)) - half;
    int fp = a.start;
    for (int i = 0; i < size; ++i, fp += a.step) {
        // The sign is tested first because sourceIndex reads its argument as unsigned, and a
        // negative position would become a huge index. The other bound leaves room for the
        // right-hand neighbour; a source one pixel wide has none, so its samples are all held at
        // an edge.
        if (fp < 0)
            ++a.before;
        else if (sourceIndex(fp) > sourceSize - 2)
            ++a.after;
    }
    return a;
}

// The two rows mixed by `weight` (of 128, the second row's share), channel by channel.
void mixRows(const uint32_t* top, const uint32_t* bottom, uint32_t weight, uint32_t* out, int n) {
    const uint32_t keep = kOne - weight;
    int x = 0;
#if defined(__wasm_simd128__)
    const v128_t k = wasm_i16x8_splat(static_cast<int16_t>(keep)), w = wasm_i16x8_splat(static_cast<int16_t>(weight));
    for (; x + 4 <= n; x += 4) {
        const v128_t t = wasm_v128_load(top + x), b = wasm_v128_load(bottom + x);
        const v128_t lo = wasm_u16x8_shr(wasm_i16x8_add(wasm_i16x8_mul(wasm_u16x8_extend_low_u8x16(t), k),
                                                        wasm_i16x8_mul(wasm_u16x8_extend_low_u8x16(b), w)), kPrecision);
        const v128_t hi = wasm_u16x8_shr(wasm_i16x8_add(wasm_i16x8_mul(wasm_u16x8_extend_high_u8x16(t), k),
                                                        wasm_i16x8_mul(wasm_u16x8_extend_high_u8x16(b), w)), kPrecision);
        wasm_v128_store(out + x, wasm_u8x16_narrow_i16x8(lo, hi));
    }
#endif
    for (; x < n; ++x) {
        const uint32_t t = top[x], b = bottom[x];
        // The mask after the shift removes the low bits of the upper channel, which have slid into
        // the lower one's field.
        const uint32_t even = (((t & 0xFF00FF) * keep + (b & 0xFF00FF) * weight) >> kPrecision) & 0xFF00FF;
        const uint32_t odd = ((((t >> 8) & 0xFF00FF) * keep + ((b >> 8) & 0xFF00FF) * weight) >> kPrecision) & 0xFF00FF;
        out[x] = even | (odd << 8);
    }
}

// Two neighbouring pixels mixed by `weight` (of 128, the right one's share): each channel's
// sum stays below 2^15, so two channels share a word.
uint32_t mixPair(uint32_t left, uint32_t right, uint32_t weight) {
    const uint32_t keep = kOne - weight;
    const uint32_t even = (((left & 0xFF00FF) * keep + (right & 0xFF00FF) * weight) >> kPrecision) & 0xFF00FF;
    const uint32_t odd = ((((left >> 8) & 0xFF00FF) * keep + ((right >> 8) & 0xFF00FF) * weight) >> kPrecision) & 0xFF00FF;
    return even | (odd << 8);
}

}  // namespace

// Both surfaces must share one 4-byte format and `from` must lie within the source, otherwise
// nothing is written and false comes back. An empty target counts as done.
bool stretchLinear(const SDL_Surface* source, const SDL_Rect& from, SDL_Surface* to) {
    if (!source || !to || source->format->BytesPerPixel != 4 || to->format->BytesPerPixel != 4 ||
        source->format->format != to->format->format)
        return false;
    if (from.x < 0 || from.y < 0 || from.w <= 0 || from.h <= 0 || from.x + from.w > source->w || from.y + from.h > source->h)
        return false;
    const int w = to->w, h = to->h;
    if (w <= 0 || h <= 0) return true;
    // The sizes are shifted left by 16 in 32 bits, so they must fit in 16.
    if (from.w > 0xFFFF || from.h > 0xFFFF || w > 0xFFFF || h > 0xFFFF) return false;
    const Axis across = axis(from.w, w), down = axis(from.h, h);
    auto sourceRow = [&](int y) {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(source->pixels) + (from.y + y) * source->pitch) + from.x;
    };
    std::vector<uint32_t> mixed(static_cast<size_t>(from.w));
    int fpDown = down.start;
    for (int y = 0; y < h; ++y, fpDown += down.step) {
        // Rows past either edge take the edge row whole.
        const bool inside = y >= down.before && y <= h - 1 - down.after;
        const int row = inside ? sourceIndex(fpDown) : (y < down.before ? 0 : from.h - 1);
        const uint32_t weight = inside ? fraction(fpDown) : 0;
        const uint32_t* top = sourceRow(row);
        // Inside rows have an index of at most from.h - 2, so the row below is still within
        // `from`. Edge rows pass weight 0, which returns the top row unchanged, as 128 * c >> 7 is
        // c.
        mixRows(top, inside ? sourceRow(row + 1) : top, weight, mixed.data(), from.w);
        uint32_t* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(to->pixels) + y * to->pitch);
        int x = 0;
        for (; x < across.before; ++x) out[x] = mixed[0];
        // Skips the samples held at the left edge, so the position matches the first mixed pixel.
        int fp = across.start + across.before * across.step;
        for (const int end = w - across.after; x < end; ++x, fp += across.step) {
            const int i = sourceIndex(fp);
            // The count in across.after keeps i + 1 within the buffer's from.w pixels.
            out[x] = mixPair(mixed[static_cast<size_t>(i)], mixed[static_cast<size_t>(i) + 1], fraction(fp));
        }
        for (; x < w; ++x) out[x] = mixed[static_cast<size_t>(from.w - 1)];
    }
    return true;
}

bool stretchAsSdl(SDL_Surface* source, const SDL_Rect& from, SDL_Surface* to) {
#if defined(__EMSCRIPTEN__)
    return stretchLinear(source, from, to);
#else
    SDL_Rect part = from;
    // The null rectangle means the whole target, as stretchLinear fills it; SDL reports success as
    // 0.
    return SDL_SoftStretchLinear(source, &part, to, nullptr) == 0;
#endif
}

}  // namespace eng::sdl
