// SdlRenderer's layers: a tile scaled, turned or faded drawn from one picture of it at rest.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/sdl/LayerBlitter.h"
#include "platform/sdl/PixelMath.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SurfaceBlitter.h"

namespace eng::sdl {
namespace {

// Larger layers are drawn item by item: a picture of them would cost more than it saves.
constexpr int kMaxPictureSide = 2048;

// Pictures whose flat blocks are found in one frame, the others drawn sampled until a later
// one: a shuffle turns every tile at once, and its first frame makes their pictures already.
constexpr int kFlatBlocksPerFrame = 4;

bool onlyMoved(const DrawItem& layer) {
    const Affine& m = layer.transform;
    return m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && channel(layer.color.a) == 255;
}

uint64_t mix(uint64_t h, uint64_t v) { return (h ^ v) * 0x100000001b3ull + (h >> 29); }

template <class T>
uint64_t bitsOf(const T& v) {
    uint64_t out = 0;
    std::memcpy(&out, &v, std::min(sizeof v, sizeof out));
    return out;
}

}  // namespace

void SdlRenderer::markLayers(const DrawList& frame) {
    const size_t n = frame.items.size();
    insidePicture_.assign(n, 0);
    layerPictures_.assign(n, {});
    if (!LayerBlitter::vectorised()) return;
    for (size_t i = 0; i < n; ++i) {
        const DrawItem& layer = frame.items[i];
        if (layer.kind != DrawItem::Kind::Layer || layer.layerItems <= 0 || onlyMoved(layer)) continue;
        const size_t end = std::min(n, i + 1 + static_cast<size_t>(layer.layerItems));
        // The picture is clipped as the layer is: its items must not have clips of their own.
        bool oneClip = true;
        for (size_t j = i + 1; j < end && oneClip; ++j) {
            const DrawItem& it = frame.items[j];
            oneClip = it.kind != DrawItem::Kind::Layer && it.hasClip == layer.hasClip && (!it.hasClip || it.clip == layer.clip);
        }
        if (!oneClip) continue;
        std::fill(insidePicture_.begin() + static_cast<std::ptrdiff_t>(i + 1),
                  insidePicture_.begin() + static_cast<std::ptrdiff_t>(end), 1);
        i = end - 1;
    }
}

const DrawItem& SdlRenderer::inLayerForm(const DrawItem& item, Vec2 shift) {
    scratch_ = item;
    scratch_.rect.x -= shift.x, scratch_.rect.y -= shift.y;
    scratch_.transform = item.inLayer == Affine{} ? item.inLayer
                                                  : Affine::translate(-shift.x, -shift.y) * item.inLayer *
                                                        Affine::translate(shift.x, shift.y);
    scratch_.color.a = item.alphaInLayer;
    scratch_.hasClip = false;
    scratch_.clip = {};
    return scratch_;
}

void SdlRenderer::planLayers(const DrawList& frame, const Affine& toPixels) {
    const size_t n = frame.items.size();
    int flatFound = 0;
    for (size_t i = hidden_; i < n; ++i) {
        const DrawItem& layer = frame.items[i];
        if (layer.kind != DrawItem::Kind::Layer || i + 1 >= n) continue;
        // The picture is drawn with the top left corner of the layer's rest box on a pixel's
        // corner, then placed where that corner is, so one made once serves every tile that
        // looks the same wherever it stands on the grid (a shuffle moves them all).
        const Vec2 corner = toPixels.apply({layer.rect.x, layer.rect.y});
        const Vec2 shift{(corner.x - toPixels.tx) / toPixels.a, (corner.y - toPixels.ty) / toPixels.d};
        if (!insidePicture_[i + 1]) {
            // Drawn item by item now, as it looks at rest: a picture made of it in an earlier
            // motion is kept for the next one (the whole grid turning at once in a shuffle
            // would otherwise make every tile's picture again in its first frame).
            if (layer.layerItems > 0 && onlyMoved(layer) && LayerBlitter::vectorised())
                layers_.find(layerKey(frame, i, toPixels, shift));
            continue;
        }
        const size_t end = std::min(n, i + 1 + static_cast<size_t>(layer.layerItems));
        const LayerCache::Picture* pic = layerPicture(frame, i, toPixels, shift);
        if (!pic || !pic->surface) {
            // Drawn item by item after all.
            for (size_t j = i + 1; j < end; ++j) {
                insidePicture_[j] = 0;
                footprints_[j] = footprint(pen_, frame.items[j], toPixels * frame.items[j].transform, fragile_[j]);
            }
            continue;
        }
        layerPictures_[i] = {pic, corner.x - toPixels.tx, corner.y - toPixels.ty};
        // What the picture can reach through the layer's transform, its bilinear edge too.
        const Affine m = pictureMap(layer, layerPictures_[i], toPixels);
        // Found here, before any band reads the picture, and only for the pass that uses them.
        auto& kept = const_cast<LayerCache::Picture&>(*pic);
        if (!axisAligned(m) && !pic->flatFound && LayerBlitter::takesFlatBlocks() && flatFound++ < kFlatBlocksPerFrame) {
            kept.flat = findFlatBlocks(pic->surface);
            kept.flatFound = true;
        }
        if (axisAligned(m) && !pic->opaqueLooked) {
            kept.opaqueFound = findOpaqueBox(pic->surface, kept.opaque);
            kept.opaqueLooked = true;
        }
        const Rect box{0, 0, static_cast<float>(pic->surface->w), static_cast<float>(pic->surface->h)};
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (Vec2 p : {m.apply({box.x, box.y}), m.apply({box.w, box.y}), m.apply({box.x, box.h}), m.apply({box.w, box.h})}) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        const Letterbox::PixelRect clip = clipFor(layer);
        BackdropCache::Footprint f{std::max(static_cast<int>(std::floor(x0)) - 2, clip.x),
                                   std::max(static_cast<int>(std::floor(y0)) - 2, clip.y),
                                   std::min(static_cast<int>(std::ceil(x1)) + 2, clip.x + clip.w),
                                   std::min(static_cast<int>(std::ceil(y1)) + 2, clip.y + clip.h)};
        footprints_[i] = f.empty() ? BackdropCache::Footprint{} : f;
        i = end - 1;
    }
}

uint64_t SdlRenderer::layerKey(const DrawList& frame, size_t i, const Affine& toPixels, Vec2 shift) {
    const size_t end = std::min(frame.items.size(), i + 1 + static_cast<size_t>(frame.items[i].layerItems));
    // Named by what its items draw inside it and where the pixel grid lies under it.
    uint64_t key = mix(mix(0x9e3779b97f4a7c15ull, bitsOf(toPixels)), bitsOf(toPixels.tx) ^ bitsOf(toPixels.ty) << 32);
    // Positions a little apart only by rounding (a tile's parts placed from where it stands)
    // name the same picture.
    auto near = [](float& v) { v = std::round(v * 256) / 256; };
    for (size_t j = i + 1; j < end; ++j) {
        DrawItem& it = const_cast<DrawItem&>(inLayerForm(frame.items[j], shift));
        for (float* v : {&it.rect.x, &it.rect.y, &it.rect.w, &it.rect.h, &it.transform.tx, &it.transform.ty}) near(*v);
        key = mix(key, BackdropCache::hash(it));
    }
    return key;
}

const LayerCache::Picture* SdlRenderer::layerPicture(const DrawList& frame, size_t i, const Affine& toPixels,
                                                     Vec2 shift) {
    const DrawItem& layer = frame.items[i];
    const size_t end = std::min(frame.items.size(), i + 1 + static_cast<size_t>(layer.layerItems));
    const uint64_t key = layerKey(frame, i, toPixels, shift);
    if (const LayerCache::Picture* kept = layers_.find(key)) return kept;
    // A tile wholly outside its clip (a row of the grid scrolled out of sight) gets no picture:
    // making one would decode its photograph for nothing. Drawn item by item, it draws nothing.
    Letterbox::PixelRect near = clipFor(layer);
    near = {near.x - 2, near.y - 2, near.w + 4, near.h + 4};
    bool shows = false;
    for (size_t j = i + 1; j < end && !shows; ++j) {
        char fragile = 0;
        shows = !footprint(pen_, frame.items[j], toPixels * frame.items[j].transform, fragile, &near).empty();
    }
    if (!shows) return nullptr;

    // Its box: every item's footprint at rest, wherever the clips would cut it.
    const Letterbox::PixelRect anywhere{-(1 << 28), -(1 << 28), 1 << 29, 1 << 29};
    BackdropCache::Footprint all{1 << 28, 1 << 28, -(1 << 28), -(1 << 28)};
    for (size_t j = i + 1; j < end; ++j) {
        const DrawItem& it = inLayerForm(frame.items[j], shift);
        char fragile = 0;
        const BackdropCache::Footprint f = footprint(pen_, it, toPixels * it.transform, fragile, &anywhere);
        if (f.empty()) continue;
        all.x0 = std::min(all.x0, f.x0), all.y0 = std::min(all.y0, f.y0);
        all.x1 = std::max(all.x1, f.x1), all.y1 = std::max(all.y1, f.y1);
    }
    // A clear pixel all round, whatever the footprints allow for: a turned picture's samples
    // stop at it.
    all = {all.x0 - 1, all.y0 - 1, all.x1 + 1, all.y1 + 1};
    const int w = all.x1 - all.x0, h = all.y1 - all.y0;
    if (all.empty() || w > kMaxPictureSide || h > kMaxPictureSide) return layers_.keep(key, {});
    SDL_Surface* black = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = black && white;
    if (ok) {
        const SurfaceBlitter::Box whole{0, 0, w, h};
        SurfaceBlitter::fill(black, whole, whole, 0xFF000000u);
        SurfaceBlitter::fill(white, whole, whole, 0xFFFFFFFFu);
        ok = drawLayerItems(frame, i, toPixels, shift, black, all.x0, all.y0) &&
             drawLayerItems(frame, i, toPixels, shift, white, all.x0, all.y0);
    }
    if (!ok) {
        SDL_FreeSurface(black);
        SDL_FreeSurface(white);
        return layers_.keep(key, {});
    }
    LayerCache::combine(black, white);
    SDL_FreeSurface(white);
    ++layerPicturesMade_;
    return layers_.keep(key, {black, all.x0, all.y0});
}

bool SdlRenderer::drawLayerItems(const DrawList& frame, size_t i, const Affine& toPixels, Vec2 shift,
                                 SDL_Surface* target, int x, int y) {
    // Drawn as the target would draw them, into the picture's pixels instead.
    SDL_Surface* const keptDirect = direct_;
    flushQueued();
    direct_ = target;
    Pen p;
    p.mode = Pen::Mode::Picture;
    p.clip = p.drawClip = {0, 0, target->w, target->h};
    p.limit = {0, 0, target->w, target->h};
    const Affine toPicture = Affine::translate(static_cast<float>(-x), static_cast<float>(-y)) * toPixels;
    const size_t end = std::min(frame.items.size(), i + 1 + static_cast<size_t>(frame.items[i].layerItems));
    for (size_t j = i + 1; j < end && !p.failed; ++j) {
        const DrawItem& it = inLayerForm(frame.items[j], shift);
        const Affine m = toPicture * it.transform;
        if (it.color.a <= 0 || it.rect.w <= 0 || it.rect.h <= 0) continue;
        switch (it.kind) {
            case DrawItem::Kind::Rect: drawRect(p, it, m); break;
            case DrawItem::Kind::Picture: drawPicture(p, it, m); break;
            case DrawItem::Kind::Text: drawText(p, it, m); break;
            case DrawItem::Kind::Layer: break;
        }
    }
    direct_ = keptDirect;
    return !p.failed;
}

Affine SdlRenderer::pictureMap(const DrawItem& layer, const PlacedPicture& placed, const Affine& toPixels) const {
    Affine toDesign;
    toPixels.invert(toDesign);
    return toPixels * layer.transform * toDesign *
           Affine::translate(static_cast<float>(placed.picture->x) + placed.x, static_cast<float>(placed.picture->y) + placed.y);
}

void SdlRenderer::drawLayer(Pen& p, const DrawItem& layer, const PlacedPicture& placed, const Affine& toPixels) {
    const LayerCache::Picture& pic = *placed.picture;
    setClip(p, layer);
    if (p.drawClip.w == 0 || p.drawClip.h == 0 || !p.writes()) return;
    flushQueued();
    const Affine m = pictureMap(layer, placed, toPixels);
    const uint8_t alpha = channel(layer.color.a);
    if (axisAligned(m)) {
        // Grown or shrunk, not turned: two passes per row, no texel fetched four times.
        p.blitter.drawScaled(direct_, m.a, m.d, m.tx, m.ty, pic.surface, alpha, p.ownClipBox(), p.clipBox());
        return;
    }
    p.blitter.drawTurned(direct_, m, pic.surface, alpha, p.ownClipBox(), p.clipBox(), &pic.flat);
}

}  // namespace eng::sdl
