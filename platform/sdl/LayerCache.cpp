/*
 * Merges two renderings of a layer into one premultiplied picture, and holds such pictures by key
 * from frame to frame. find and keep stamp an entry with the current frame number, and endFrame,
 * called once per frame, compares those stamps with frame_ to decide what goes before it moves the
 * number on. The map owns the surfaces, but a Picture frees nothing by itself, so the code that
 * drops or replaces an entry must free its surface and correct bytes_ as well.
 */
#include "platform/sdl/LayerCache.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

#include "platform/sdl/SurfaceBlitter.h"

namespace eng::sdl {

namespace {

void free(const LayerCache::Picture& p) { SDL_FreeSurface(p.surface); }

// Counts whole rows with their padding, as pitch is in bytes; a remembered "no picture" costs
// nothing against the budget.
size_t bytesOf(const SDL_Surface* s) { return s ? static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h) : 0; }

// One pixel of the picture from the layer over black (`pb`) and over white (`pw`).
uint32_t combined(uint32_t pb, uint32_t pw) {
    // What shows through, from all three channels: each is off by a rounding or two.
    int through = 0;
    int c[3];
    for (int k = 0; k < 3; ++k) {
        c[k] = static_cast<int>((pb >> (16 - 8 * k)) & 0xFF);
        through += static_cast<int>((pw >> (16 - 8 * k)) & 0xFF) - c[k];
    }
    // Over white each channel gains 255 - alpha, so the sum is three times that and the + 1 rounds
    // its third to nearest: at alpha 128 the sum is 381, and 380, 381 and 382 all give 127, hence
    // 128.
    const int a = std::clamp(255 - (through + 1) / 3, 0, 255);
    uint32_t out = static_cast<uint32_t>(a) << 24;
    // Premultiplied colour must not exceed its alpha; rounding can leave it a step above, so it is
    // capped.
    for (int k = 0; k < 3; ++k) out |= static_cast<uint32_t>(std::min(c[k], a)) << (16 - 8 * k);
    return out;
}

// The same several pixels at once: a board opening makes dozens of pictures in its first
// frame. (through + 1) / 3 truncates towards zero as C++ divides; its size is at most 766,
// where (n * 43691) >> 17 is n / 3. Returns how many pixels of the row it combined.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
const bool kCombineVectors = __builtin_cpu_supports("avx2");

__attribute__((target("avx2"))) inline __m256i channelSum(__m256i p) {
    const __m256i byte = _mm256_set1_epi32(0xFF);
    return _mm256_add_epi32(_mm256_add_epi32(_mm256_and_si256(p, byte), _mm256_and_si256(_mm256_srli_epi32(p, 8), byte)),
                            _mm256_and_si256(_mm256_srli_epi32(p, 16), byte));
}

// Works in place on `b` in whole groups of eight, so the count returned is also where the
// one-pixel loop resumes. Call it only when kCombineVectors is true: it is built for AVX2 whatever
// the rest of the program targets.
__attribute__((target("avx2"))) int combineVectors(uint32_t* b, const uint32_t* w, int n) {
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m256i pb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + x));
        const __m256i pw = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(w + x));
        const __m256i t = _mm256_add_epi32(_mm256_sub_epi32(channelSum(pw), channelSum(pb)), _mm256_set1_epi32(1));
        // The multiply and shift divide sizes only, so the sign comes off first and goes back on
        // after: t = -4 becomes 4, then 1, then -1.
        const __m256i third = _mm256_sign_epi32(_mm256_srli_epi32(_mm256_mullo_epi32(_mm256_abs_epi32(t), _mm256_set1_epi32(43691)), 17), t);
        const __m256i a = _mm256_min_epi32(_mm256_max_epi32(_mm256_sub_epi32(_mm256_set1_epi32(255), third), _mm256_setzero_si256()),
                                           _mm256_set1_epi32(255));
        // The multiplication copies alpha into the three colour bytes, without carries as it is at
        // most 255. The top byte stays zero, so alpha can simply be or-ed in.
        const __m256i colour = _mm256_min_epu8(_mm256_and_si256(pb, _mm256_set1_epi32(0xFFFFFF)), _mm256_mullo_epi32(a, _mm256_set1_epi32(0x010101)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(b + x), _mm256_or_si256(colour, _mm256_slli_epi32(a, 24)));
    }
    return x;
}
#elif defined(__wasm_simd128__)
constexpr bool kCombineVectors = true;

inline v128_t channelSum(v128_t p) {
    const v128_t byte = wasm_i32x4_splat(0xFF);
    return wasm_i32x4_add(wasm_i32x4_add(wasm_v128_and(p, byte), wasm_v128_and(wasm_u32x4_shr(p, 8), byte)),
                          wasm_v128_and(wasm_u32x4_shr(p, 16), byte));
}

int combineVectors(uint32_t* b, const uint32_t* w, int n) {
    int x = 0;
    for (; x + 4 <= n; x += 4) {
        const v128_t pb = wasm_v128_load(b + x), pw = wasm_v128_load(w + x);
        const v128_t t = wasm_i32x4_add(wasm_i32x4_sub(channelSum(pw), channelSum(pb)), wasm_i32x4_splat(1));
        const v128_t negative = wasm_i32x4_shr(t, 31);
        const v128_t size = wasm_u32x4_shr(wasm_i32x4_mul(wasm_i32x4_abs(t), wasm_i32x4_splat(43691)), 17);
        // `negative` is all ones in lanes below zero and zero elsewhere, so the xor and
        // subtraction negate just those lanes.
        const v128_t third = wasm_i32x4_sub(wasm_v128_xor(size, negative), negative);
        const v128_t a = wasm_i32x4_min(wasm_i32x4_max(wasm_i32x4_sub(wasm_i32x4_splat(255), third), wasm_i32x4_splat(0)),
                                        wasm_i32x4_splat(255));
        const v128_t colour = wasm_u8x16_min(wasm_v128_and(pb, wasm_i32x4_splat(0xFFFFFF)), wasm_i32x4_mul(a, wasm_i32x4_splat(0x010101)));
        wasm_v128_store(b + x, wasm_v128_or(colour, wasm_i32x4_shl(a, 24)));
    }
    return x;
}
#else
constexpr bool kCombineVectors = false;

int combineVectors(uint32_t*, const uint32_t*, int) { return 0; }
#endif

}  // namespace

LayerCache::~LayerCache() { clear(); }

void LayerCache::clear() {
    for (auto& [key, e] : entries_) free(e.picture);
    entries_.clear();
    bytes_ = 0;
}

// A non-null result may still hold a null surface: the remembered answer that this layer has no
// picture.
const LayerCache::Picture* LayerCache::find(uint64_t key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    it->second.lastUsed = frame_;
    return &it->second.picture;
}

// The pointer survives later insertions, as unordered_map does not move its elements when it
// grows. Keeping again under the same key frees the former surface, so an earlier pointer then
// shows the new picture.
const LayerCache::Picture* LayerCache::keep(uint64_t key, Picture picture) {
    auto [it, added] = entries_.try_emplace(key);
    Entry& e = it->second;
    if (!added) {
        bytes_ -= e.bytes;
        free(e.picture);
    }
    e.picture = picture;
    e.bytes = bytesOf(picture.surface);
    e.made = e.lastUsed = frame_;
    bytes_ += e.bytes;
    return &e.picture;
}

void LayerCache::endFrame() {
    // Eviction waits for the frame's end: the pictures handed out in it stay valid till then.
    for (auto it = entries_.begin(); it != entries_.end();) {
        const Entry& e = it->second;
        // A picture made and last used in frame 5 goes at the end of frame 8; one made in frame 5
        // and last used in frame 15 counts as steady and stays until the end of frame 315.
        const long keep = e.lastUsed - e.made >= kSteadyFrames ? kKeepSteadyFrames : kKeepFrames;
        if (frame_ - e.lastUsed >= keep) {
            bytes_ -= it->second.bytes;
            free(it->second.picture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    // Pictures used in this frame are not candidates, so the total can remain above the budget
    // when they alone exceed it. The pairs sort by last use first, then by key.
    if (bytes_ > budget_) {
        std::vector<std::pair<long, uint64_t>> old;
        for (const auto& [key, e] : entries_)
            if (e.lastUsed < frame_) old.emplace_back(e.lastUsed, key);
        std::sort(old.begin(), old.end());
        for (const auto& [used, key] : old) {
            if (bytes_ <= budget_) break;
            auto it = entries_.find(key);
            bytes_ -= it->second.bytes;
            free(it->second.picture);
            entries_.erase(it);
        }
    }
    ++frame_;
}

void LayerCache::combine(SDL_Surface* black, const SDL_Surface* white) {
    for (int y = 0; y < black->h; ++y) {
        uint32_t* b = SurfaceBlitter::row(black, y);
        const uint32_t* w = SurfaceBlitter::row(white, y);
        for (int x = kCombineVectors ? combineVectors(b, w, black->w) : 0; x < black->w; ++x) b[x] = combined(b[x], w[x]);
    }
}

}  // namespace eng::sdl
