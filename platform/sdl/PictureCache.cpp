#include "platform/sdl/PictureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/log/Log.h"
#include "platform/sdl/CornerTextures.h"
#include "platform/sdl/LinearStretch.h"
#include "platform/sdl/PictureHeader.h"
#include "platform/sdl/SurfaceTexture.h"

namespace eng::sdl {
namespace {

// Multiplies the alpha of the four corner squares by the disc's coverage.
void roundCorners(SDL_Surface* s, int r) {
    SDL_LockSurface(s);
    for (int y = 0; y < r; ++y) {
        for (int x = 0; x < r; ++x) {
            float c = CornerTextures::coverage(x, y, r, 0);
            if (c >= 1) continue;
            int xs[2] = {x, s->w - 1 - x}, ys[2] = {y, s->h - 1 - y};
            for (int yy : ys)
                for (int xx : xs) {
                    auto* p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + yy * s->pitch) + xx;
                    auto a = static_cast<Uint32>(std::lround((*p >> 24) * c));
                    *p = (*p & 0xFFFFFF) | (a << 24);
                }
        }
    }
    SDL_UnlockSurface(s);
}

// `s` with a clear pixel all round that keeps the colour of the edge next to it (so
// filtering pulls in no dark fringe). Null when out of memory.
SDL_Surface* withMargin(SDL_Surface* s) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, s->w + 2, s->h + 2, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    for (int y = 0; y < out->h; ++y) {
        const int sy = std::clamp(y - 1, 0, s->h - 1);
        const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + sy * s->pitch);
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        const bool edgeRow = y == 0 || y == out->h - 1;
        for (int x = 0; x < out->w; ++x) {
            Uint32 v = from[std::clamp(x - 1, 0, s->w - 1)];
            to[x] = edgeRow || x == 0 || x == out->w - 1 ? v & 0xFFFFFF : v;
        }
    }
    return out;
}

void swapRedAndBlueOf(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        auto* p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) p[x] = (p[x] & 0xFF00FF00u) | ((p[x] >> 16) & 0xFFu) | ((p[x] & 0xFFu) << 16);
    }
}

}  // namespace

PictureCache::~PictureCache() {
    for (auto& [key, entry] : pictures_) {
        if (entry.picture.texture) SDL_DestroyTexture(entry.picture.texture);
        SDL_FreeSurface(entry.picture.surface);
    }
    for (auto& [path, ahead] : ahead_) SDL_FreeSurface(ahead.pixels);
}

bool PictureCache::held(const std::string& path) const {
    // Keys are the path, or the path and a line naming the look.
    for (const auto& [key, entry] : pictures_)
        if (key.size() >= path.size() && key.compare(0, path.size(), path) == 0 &&
            (key.size() == path.size() || key[path.size()] == '\n'))
            return true;
    return false;
}

SDL_Surface* PictureCache::canvasPixels(SDL_Surface* decoded) const {
    // The canvas's own format: SDL's software blitter has its fast paths for it.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    if (rgba && swapRedBlue_) swapRedAndBlueOf(rgba);
    return rgba;
}

void PictureCache::decodeAhead(const std::string& path) {
    if (ahead_.size() >= kMostAhead || ahead_.count(path) || held(path)) return;
    if (!PictureHeader::refusal(path).empty()) return;
    // Converted too: on a phone's browser that is a millisecond a photograph more that the
    // first frame showing it would spend.
    if (SDL_Surface* decoded = IMG_Load(path.c_str()))
        if (SDL_Surface* rgba = canvasPixels(decoded)) ahead_[path] = {rgba, frame_, swapRedBlue_};
}

SDL_Surface* PictureCache::decode(const std::string& path) {
    if (auto it = ahead_.find(path); it != ahead_.end()) {
        Ahead ahead = it->second;
        ahead_.erase(it);
        if (ahead.swapped != swapRedBlue_) swapRedAndBlueOf(ahead.pixels);
        return ahead.pixels;
    }
    SDL_Surface* decoded = IMG_Load(path.c_str());
    return decoded ? canvasPixels(decoded) : nullptr;
}

void PictureCache::endFrame() {
    ++frame_;
    if (frame_ % 30 != 0) return;
    for (auto it = ahead_.begin(); it != ahead_.end();) {
        if (frame_ - it->second.since > kKeepAheadFrames) {
            SDL_FreeSurface(it->second.pixels);
            it = ahead_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        // Pictures that failed stay, so they are not decoded and logged again.
        if (it->second.picture.ok() && frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.picture.texture) SDL_DestroyTexture(it->second.picture.texture);
            SDL_FreeSurface(it->second.picture.surface);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
}

template <class Corner>
const PictureCache::Picture& PictureCache::load(const std::string& key, const std::string& path, Corner corner,
                                                int maxSide) {
    if (auto it = pictures_.find(key); it != pictures_.end()) {
        it->second.lastUsed = frame_;
        return it->second.picture;
    }

    Entry& entry = pictures_[key];
    entry.lastUsed = frame_;
    Picture& picture = entry.picture;
    if (std::string why = PictureHeader::refusal(path); !why.empty()) {
        if (logged_.insert(path).second) Log::error("cannot load the picture " + path + ": " + why);
        return picture;
    }
    SDL_Surface* rgba = decode(path);
    if (!rgba) {
        if (logged_.insert(path).second) Log::error("cannot load the picture " + path + ": " + SDL_GetError());
        return picture;
    }
    // Halving with a linear filter averages each 2 x 2 block, so the smaller copy stays smooth.
    while (maxSide > 0 && rgba->w >= 2 * maxSide && rgba->h >= 2 * maxSide) {
        SDL_Surface* half = SDL_CreateRGBSurfaceWithFormat(0, rgba->w / 2, rgba->h / 2, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!half || !stretchAsSdl(rgba, {0, 0, rgba->w, rgba->h}, half)) {
            SDL_FreeSurface(half);
            break;
        }
        SDL_FreeSurface(rgba);
        rgba = half;
    }
    if (int pixels = corner(rgba->w); pixels > 0) roundCorners(rgba, std::min({pixels, rgba->w / 2, rgba->h / 2}));
    picture.width = rgba->w;
    picture.height = rgba->h;
    picture.id = ++decoded_;
    if (SDL_Surface* framed = withMargin(rgba)) {
        SDL_FreeSurface(rgba);
        rgba = framed;
        picture.margin = 1;
    }
    if (keepSurfaces_) {
        picture.surface = rgba;  // its texture is made if a draw needs one
    } else {
        picture.texture = blendedTexture(renderer_, rgba);
        SDL_FreeSurface(rgba);
    }
    return picture;
}

void PictureCache::startKey(std::string& key, const std::string& path, char kind, long value, int maxSide) {
    // Built in a buffer kept between calls: every picture drawn is looked up on every frame.
    key.assign(path);
    auto number = [&key](long v) {
        char digits[24];
        key.append(digits, std::to_chars(digits, digits + sizeof digits, v).ptr);
    };
    if (kind) {
        key += '\n';
        if (kind != '#') key += kind;
        number(value);
    }
    if (maxSide > 0) {
        key += "\n@";
        number(maxSide);
    }
}

const PictureCache::Picture* PictureCache::found(const std::string& key) const {
    auto it = pictures_.find(key);
    return it == pictures_.end() ? nullptr : &it->second.picture;
}

const PictureCache::Picture& PictureCache::get(const std::string& path, int cornerPixels, int maxSide) {
    startKey(key_, path, cornerPixels > 0 ? '#' : 0, cornerPixels, maxSide);
    return load(key_, path, [cornerPixels](int) { return cornerPixels; }, maxSide);
}

const PictureCache::Picture* PictureCache::find(const std::string& path, int cornerPixels, int maxSide,
                                                std::string& key) const {
    startKey(key, path, cornerPixels > 0 ? '#' : 0, cornerPixels, maxSide);
    return found(key);
}

const PictureCache::Picture& PictureCache::getRounded(const std::string& path, float cornerFraction, int maxSide) {
    startKey(key_, path, '~', std::lround(cornerFraction * 65536), maxSide);
    return load(key_, path,
                [cornerFraction](int width) { return static_cast<int>(std::lround(cornerFraction * width)); }, maxSide);
}

const PictureCache::Picture* PictureCache::findRounded(const std::string& path, float cornerFraction, int maxSide,
                                                       std::string& key) const {
    startKey(key, path, '~', std::lround(cornerFraction * 65536), maxSide);
    return found(key);
}

}  // namespace eng::sdl
