#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "engine/text/TextPlacement.h"
#include "platform/sdl/AffineBlitter.h"
#include "platform/sdl/Font.h"
#include "platform/sdl/PixelMath.h"
#include "platform/sdl/SurfaceBlitter.h"
#include "platform/sdl/SurfaceTexture.h"

namespace eng::sdl {
namespace {

template <class T>
const T* ptr(const T& v) { return &v; }

// For textures whose colour is baked in: only the alpha still varies.
SDL_Color alphaOnly(SDL_Color c) { return {255, 255, 255, c.a}; }

// A grid of nx x ny vertices at xs x ys (local units) with texture coordinates us x vs,
// mapped through `m`, drawn as the (nx-1) x (ny-1) quads between them. `skipCentre`
// leaves out the middle quad of a 4 x 4 grid (outlines).
void drawGrid(SDL_Renderer* r, SDL_Texture* texture, const Affine& m, const float* xs, const float* ys,
              int nx, int ny, const float* us, const float* vs, SDL_Color color, bool skipCentre) {
    SDL_Vertex v[16];
    int idx[54];
    int nv = 0, ni = 0;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            Vec2 p = m.apply({xs[i], ys[j]});
            v[nv++] = SDL_Vertex{{p.x, p.y}, color, {us ? us[i] : 0, vs ? vs[j] : 0}};
        }
    for (int j = 0; j + 1 < ny; ++j)
        for (int i = 0; i + 1 < nx; ++i) {
            if (skipCentre && i == 1 && j == 1) continue;
            int a = j * nx + i, b = a + 1, c = a + nx, d = c + 1;
            int quad[6] = {a, b, d, a, d, c};
            for (int q : quad) idx[ni++] = q;
        }
    SDL_RenderGeometry(r, texture, v, nv, idx, ni);
}

void drawQuad(SDL_Renderer* r, SDL_Texture* texture, const Affine& m, const Rect& rect, SDL_Color color) {
    const float xs[2] = {rect.x, rect.x + rect.w}, ys[2] = {rect.y, rect.y + rect.h};
    const float uv[2] = {0, 1};
    drawGrid(r, texture, m, xs, ys, 2, 2, uv, uv, color, false);
}

// Whether the clip cuts off part of the box.
bool cutBy(const SDL_Rect& b, const Letterbox::PixelRect& c) {
    return b.x < c.x || b.y < c.y || b.x + b.w > c.x + c.w || b.y + b.h > c.y + c.h;
}

// Whether the box mapped through `m` can touch the pixel rectangle `clip`.
bool touches(const Affine& m, const Rect& r, const Letterbox::PixelRect& clip) {
    Vec2 p[4] = {m.apply({r.x, r.y}), m.apply({r.x + r.w, r.y}), m.apply({r.x, r.y + r.h}),
                 m.apply({r.x + r.w, r.y + r.h})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    return x1 > clip.x && y1 > clip.y && x0 < clip.x + clip.w && y0 < clip.y + clip.h;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Font& font, bool present)
    : renderer_(renderer), present_(present), corners_(renderer), shapes_(renderer), pictures_(renderer),
      text_(renderer, font), cores_(BandWorkers::cores()) {}

SDL_Color SdlRenderer::colourOf(const Color& c) const {
    SDL_Color out = toSdl(c);
    if (swapRedBlue_) std::swap(out.r, out.b);
    return out;
}

void SdlRenderer::flushQueued() {
    if (!queued_) return;
    SDL_RenderFlush(renderer_);
    queued_ = false;
}

void SdlRenderer::fill(Pen& p, const SDL_Rect& box, const SDL_Color& c) {
    if (box.w <= 0 || box.h <= 0 || c.a == 0) return;
    if (direct_) {
        if (!p.writes()) return;
        flushQueued();
        const uint32_t argb = argbOf(c);
        p.covers.outside({box.x, box.y, box.w, box.h}, [&](const Letterbox::PixelRect& b) {
            SurfaceBlitter::fill(direct_, {b.x, b.y, b.w, b.h}, p.clipBox(), argb);
        });
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer_, &box);
    queued_ = true;
}

void SdlRenderer::copy(Pen& p, SDL_Texture*& t, SDL_Surface* surface, const SDL_Rect* src, const SDL_Rect& dst,
                       const SDL_Color& c) {
    if ((!t && !surface) || dst.w <= 0 || dst.h <= 0) return;
    if (direct_ && surface && c.r == 255 && c.g == 255 && c.b == 255) {
        SDL_Rect from = src ? *src : SDL_Rect{0, 0, surface->w, surface->h};
        if (from.w == dst.w && from.h == dst.h && SDL_ISPIXELFORMAT_ALPHA(surface->format->format) &&
            surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
            if (!p.writes()) return;
            flushQueued();
            SurfaceBlitter::blend(direct_, dst.x, dst.y, surface, {from.x, from.y, from.w, from.h}, p.clipBox(), c.a);
            return;
        }
    }
    if (!p.sdlAllowed()) {
        p.failed = true;
        return;
    }
    if (!t) t = blendedTexture(renderer_, surface);
    if (!t) return;
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    SDL_RenderCopy(renderer_, t, src, &dst);
    queued_ = true;
}

int SdlRenderer::quantizeTextPixels(float pixels) {
    int px = static_cast<int>(std::lround(pixels));
    if (px <= 128) return std::max(px, 1);
    int step = px <= 256 ? 2 : 4;
    return std::min((px + step / 2) / step * step, 1024);
}

int SdlRenderer::quantizeScaledTextPixels(float pixels) {
    if (pixels < 8) return quantizeTextPixels(pixels);
    const float steps = std::round(std::log2(pixels) * kScaledTextStepsPerOctave);
    return quantizeTextPixels(std::exp2(steps / kScaledTextStepsPerOctave));
}

int SdlRenderer::textPixels(const DrawItem& item, float pixels) {
    // An item's own transform scales it only while a clip grows or shrinks it.
    const bool scaled = std::fabs(pixelScale(item.transform) - 1) > 1e-4f;
    return scaled ? quantizeScaledTextPixels(pixels) : quantizeTextPixels(pixels);
}

Letterbox::PixelRect SdlRenderer::clipFor(const DrawItem& item) const {
    Letterbox::PixelRect want = box_.viewport();
    if (item.hasClip) {
        Letterbox::PixelRect c = box_.toPixels(item.clip);
        int x0 = std::max(want.x, c.x), y0 = std::max(want.y, c.y);
        int x1 = std::min(want.x + want.w, c.x + c.w), y1 = std::min(want.y + want.h, c.y + c.h);
        want = {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
    }
    return want;
}

void SdlRenderer::setClip(Pen& p, const DrawItem& item) {
    p.clip = clipFor(item);
    // What is drawn this pass: the item's own clip within the damaged box.
    const int x0 = std::max(p.clip.x, p.limit.x0), y0 = std::max(p.clip.y, p.limit.y0);
    const int x1 = std::min(p.clip.x + p.clip.w, p.limit.x1), y1 = std::min(p.clip.y + p.clip.h, p.limit.y1);
    const Letterbox::PixelRect want{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
    if (p.clipSet && want.x == p.drawClip.x && want.y == p.drawClip.y && want.w == p.drawClip.w && want.h == p.drawClip.h)
        return;
    p.drawClip = want;
    p.clipSet = true;
    if (!p.sdlAllowed()) return;  // SDL's clip is for SDL's drawing
    SDL_Rect r{want.x, want.y, want.w, want.h};
    SDL_RenderSetClipRect(renderer_, &r);
}

size_t SdlRenderer::coveredBelow(const DrawList& frame, const Affine& toPixels) const {
    // The last plain opaque rectangle over the whole design space hides the clear and
    // everything under it.
    const Letterbox::PixelRect vp = box_.viewport();
    for (size_t i = frame.items.size(); i-- > 0;) {
        const DrawItem& it = frame.items[i];
        if (direct_ && insidePicture_[i]) continue;  // a translucent picture hides nothing
        if (it.kind != DrawItem::Kind::Rect || it.cornerRadius > 0 || it.outline > 0 || toSdl(it.color).a != 255)
            continue;
        const Affine m = toPixels * it.transform;
        if (!axisAligned(m)) continue;
        const SDL_Rect b = pixelBox(m, it.rect);
        const Letterbox::PixelRect c = clipFor(it);
        if (c.x == vp.x && c.y == vp.y && c.w == vp.w && c.h == vp.h && b.x <= vp.x && b.y <= vp.y &&
            b.x + b.w >= vp.x + vp.w && b.y + b.h >= vp.y + vp.h)
            return i;
    }
    return kNoCover;
}

BackdropCache::Footprint SdlRenderer::footprint(Pen& p, const DrawItem& item, const Affine& m, char& fragile,
                                                const Letterbox::PixelRect* within) {
    BackdropCache::Footprint none;
    if (item.color.a <= 0 || item.rect.w <= 0 || item.rect.h <= 0) return none;
    const Letterbox::PixelRect clip = within ? *within : clipFor(item);
    if (clip.w == 0 || clip.h == 0 || !touches(m, item.rect, clip)) return none;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    auto add = [&](const Rect& r) {
        for (Vec2 p : {m.apply({r.x, r.y}), m.apply({r.x + r.w, r.y}), m.apply({r.x, r.y + r.h}),
                       m.apply({r.x + r.w, r.y + r.h})}) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
    };
    const bool upright = axisAligned(m);
    switch (item.kind) {
        case DrawItem::Kind::Rect: add(item.rect); break;
        case DrawItem::Kind::Picture: {
            Rect r = item.rect;
            if (!upright) {
                // A turned picture brings its clear margin along, a texel of its own size.
                if (const PictureCache::Picture* pic = pictureFor(p, item, r); pic && pic->width > 0 && pic->height > 0) {
                    const float ex = pic->margin * r.w / pic->width, ey = pic->margin * r.h / pic->height;
                    r = {r.x - ex, r.y - ey, r.w + 2 * ex, r.h + 2 * ey};
                }
                add(item.rect);
            } else if (cutBy(pixelBox(m, item.rect), clip)) {
                Rect shown;
                if (const PictureCache::Picture* pic = pictureFor(p, item, shown)) {
                    const SDL_Rect box = pixelBox(m, shown);
                    fragile = (box.w != pic->width || box.h != pic->height) && cutBy(box, clip);
                }
            }
            add(r);
            break;
        }
        case DrawItem::Kind::Text: {
            const float k = textUnitsPerPixel(item, m);
            forEachLine(p, item, m, [&](const TextCache::Line& line, const Rect& r) {
                add(r);
                if (!upright) return;
                const SDL_Rect box = lineBox(m, r, k, line);
                if ((box.w != line.width || box.h != line.height) && cutBy(box, clip)) fragile = 1;
            });
            if (x0 > x1) return none;
            break;
        }
        case DrawItem::Kind::Layer: return none;
    }
    // Two pixels more all round: smooth edges and rounding to whole pixels.
    BackdropCache::Footprint f{static_cast<int>(std::floor(x0)) - 2, static_cast<int>(std::floor(y0)) - 2,
                               static_cast<int>(std::ceil(x1)) + 2, static_cast<int>(std::ceil(y1)) + 2};
    f.x0 = std::max(f.x0, clip.x), f.y0 = std::max(f.y0, clip.y);
    f.x1 = std::min(f.x1, clip.x + clip.w), f.y1 = std::min(f.y1, clip.y + clip.h);
    return f.empty() ? none : f;
}

void SdlRenderer::draw(const DrawList& frame) {
    if (window_) {
        // The software renderer draws into this surface too; the blitter writes 32-bit
        // pixels with the colour in the low three bytes, which both formats share.
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        bool fits = surface && (surface->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                                surface->format->format == SDL_PIXELFORMAT_RGB888);
        setDirectTarget(fits ? surface : nullptr);
    }
    // After a frame drawn in bands the next one likely is too: its threads wake while this
    // one plans what to draw.
    if (direct_ && workers_ && lastDrawers_ > 1) workers_->expect(lastDrawers_);
    lastDrawers_ = 0;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    box_ = Letterbox::fit(w, h);

    SDL_RenderSetClipRect(renderer_, nullptr);
    pen_.clipSet = false;
    pen_.clip = pen_.drawClip = {0, 0, w, h};
    pen_.limit = {0, 0, w, h};
    const Affine toPixels = box_.transform();
    if (direct_) markLayers(frame);
    // Items under an opaque full-screen one are not drawn, nor is the clear.
    const size_t cover = coveredBelow(frame, toPixels);
    hidden_ = cover == kNoCover ? 0 : cover;
    SDL_Color bg = colourOf(frame.background);
    bg.a = 255;
    const Letterbox::PixelRect vp = box_.viewport();
    // The letterbox bars take the background's colour, so a phone or a window of another
    // shape shows the game's paper round the design space rather than black bands.
    const bool bars = vp.x > 0 || vp.y > 0 || vp.w < w || vp.h < h;
    const bool clear = bars || cover == kNoCover;

    BackdropCache::Plan plan = BackdropCache::Plan::DrawAll;
    bool partial = false;
    const size_t n = frame.items.size();
    if (direct_) {
        footprints_.resize(n);
        fragile_.assign(n, 0);
        for (size_t i = hidden_; i < n; ++i)
            // An item drawn as part of its layer's picture draws nothing of its own.
            footprints_[i] = insidePicture_[i] ? BackdropCache::Footprint{}
                                               : footprint(pen_, frame.items[i], toPixels * frame.items[i].transform, fragile_[i]);
        std::fill(footprints_.begin(), footprints_.begin() + static_cast<std::ptrdiff_t>(hidden_), BackdropCache::Footprint{});
        planLayers(frame, toPixels);
        const uint64_t look = (uint64_t{argbOf(bg)} << 32) ^ (uint64_t(w) << 16) ^ uint64_t(h) ^ (cover != kNoCover ? 1ull << 63 : 0);
        plan = backdrop_.plan(frame, footprints_, direct_, look);
        partial = !drawWhole_ && changes_.compare(frame, footprints_, direct_, look ^ uint64_t(direct_->pitch) << 40, area_);
    } else {
        backdrop_.drop();
        changes_.forget();
    }
    drawWhole_ = false;
    damage_.clear();
    if (partial)
        for (const auto& b : area_.boxes()) damage_.push_back({b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});
    else
        damage_.push_back({0, 0, w, h});
    if (direct_) {
        // A new layer is made from the whole frame; what is outside the damage comes out as it was.
        if (!partial || plan == BackdropCache::Plan::Make) {
            area_.clear();
            area_.add({0, 0, w, h});
        }
        drawDamaged(frame, toPixels, plan, bg, clear);
    } else {
        // SDL's own renderer (a texture target or a GPU's): no backdrop, the whole frame.
        if (bars)
            fill(pen_, {0, 0, w, h}, bg);
        else if (cover == kNoCover)
            fill(pen_, {vp.x, vp.y, vp.w, vp.h}, bg);
        pen_.pass = Pass::All;
        for (size_t i = 0; i < n; ++i) drawItem(pen_, frame, i, toPixels);
    }
    text_.endFrame();
    pictures_.endFrame();
    scaled_.endFrame();
    layers_.endFrame();
    flushQueued();
    ++frames_;
    if (present_) present();
}

bool SdlRenderer::drawnInPass(const Pen& p, size_t j) const {
    if (footprints_[j].empty() || insidePicture_[j]) return false;
    switch (p.pass) {
        case Pass::All: return true;
        case Pass::Layer: return backdrop_.inLayer(j);
        case Pass::Others: return !backdrop_.inLayer(j);
        case Pass::Alone: return false;
    }
    return false;
}

void SdlRenderer::findCovers(Pen& p, const DrawList& frame, size_t i, const Affine& toPixels) {
    // The next few items, when drawn in this pass, may overwrite what this one draws.
    p.covers.clear();
    if (!direct_ || !p.writes()) return;
    const size_t end = std::min(frame.items.size(), i + 4);
    for (size_t j = i + 1; j < end; ++j) {
        if (!drawnInPass(p, j)) continue;
        // Within the clip it is drawn with.
        const Letterbox::PixelRect c = clipFor(frame.items[j]);
        const int x0 = std::max(c.x, p.limit.x0), y0 = std::max(c.y, p.limit.y0);
        const int x1 = std::min(c.x + c.w, p.limit.x1), y1 = std::min(c.y + c.h, p.limit.y1);
        p.covers.add(frame.items[j], toPixels, {x0, y0, x1 - x0, y1 - y0}, direct_);
    }
}

void SdlRenderer::drawItem(Pen& p, const DrawList& frame, size_t i, const Affine& toPixels) {
    const DrawItem& item = frame.items[i];
    if (direct_ ? footprints_[i].empty() || insidePicture_[i] : i < hidden_) return;
    if (item.kind == DrawItem::Kind::Layer) {
        if (direct_ && layerPictures_[i].picture) drawLayer(p, item, layerPictures_[i], toPixels);
        return;  // else its items are drawn one by one
    }
    if (item.color.a <= 0 || item.rect.w <= 0 || item.rect.h <= 0) return;
    Affine m = toPixels * item.transform;
    findCovers(p, frame, i, toPixels);
    setClip(p, item);
    if (p.drawClip.w == 0 || p.drawClip.h == 0 || !touches(m, item.rect, p.drawClip)) return;
    switch (item.kind) {
        case DrawItem::Kind::Rect: drawRect(p, item, m); break;
        case DrawItem::Kind::Picture: drawPicture(p, item, m); break;
        case DrawItem::Kind::Text: drawText(p, item, m); break;
        case DrawItem::Kind::Layer: break;  // above
    }
    p.covers.clear();
}

void SdlRenderer::present() {
    if (!window_ || !direct_) {
        SDL_RenderPresent(renderer_);
        return;
    }
    // Drawn straight into the window's surface: only what changed goes to the screen.
    static_assert(sizeof(SDL_Rect) == sizeof(Letterbox::PixelRect) && offsetof(SDL_Rect, w) == offsetof(Letterbox::PixelRect, w));
    if (!damage_.empty())
        SDL_UpdateWindowSurfaceRects(window_, reinterpret_cast<const SDL_Rect*>(damage_.data()), static_cast<int>(damage_.size()));
}

void SdlRenderer::drawTurned(Pen& p, SDL_Texture*& texture, SDL_Surface* surface, const Affine& m, const Rect& r,
                             const SDL_Color& color) {
    if (direct_ && surface && surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
        if (!p.writes()) return;
        flushQueued();
        AffineBlitter::drawPicture(direct_, m, r, surface, argbOf(color), p.ownClipBox(), p.clipBox());
        return;
    }
    if (!p.sdlAllowed()) {
        p.failed = true;
        return;
    }
    if (!texture) texture = blendedTexture(renderer_, surface);
    if (!texture) return;
    drawQuad(renderer_, texture, m, r, color);
    queued_ = true;
}

void SdlRenderer::drawRect(Pen& p, const DrawItem& item, const Affine& m) {
    const Rect& r = item.rect;
    SDL_Color color = colourOf(item.color);
    float s = pixelScale(m);
    float radius = std::min({item.cornerRadius, r.w / 2, r.h / 2});
    int R = static_cast<int>(std::lround(radius * s));
    float outline = item.outline;
    if (outline > 0 && 2 * outline >= std::min(r.w, r.h)) outline = 0;  // a border that fills the box
    int O = outline > 0 ? std::max(1, static_cast<int>(std::lround(outline * s))) : 0;

    // A ring thinner than the curve gives the rounded outline; a border at least as thick
    // as the radius has square inner corners, drawn as a plain frame.
    bool rounded = R >= 1 && (O == 0 || O < R) && R <= CornerTextures::kMaxRadius;
    if (axisAligned(m)) {
        SDL_Rect b = pixelBox(m, r);
        if (rounded) {
            R = std::min({R, b.w / 2, b.h / 2});
            if (R >= 1) {
                const CornerTextures::Corner* k =
                    p.mode == Pen::Mode::Band ? corners_.find(R, O, rgbOf(color)) : &corners_.get(R, O, rgbOf(color));
                if (!k) {
                    p.failed = true;
                    return;
                }
                SDL_Texture* kt = k->texture;
                SDL_Color tc = alphaOnly(color);
                const int far = R + 1;  // the texture's far quarter starts past the middle pixel
                copy(p, kt, k->surface, ptr(SDL_Rect{0, 0, R, R}), {b.x, b.y, R, R}, tc);
                copy(p, kt, k->surface, ptr(SDL_Rect{far, 0, R, R}), {b.x + b.w - R, b.y, R, R}, tc);
                copy(p, kt, k->surface, ptr(SDL_Rect{0, far, R, R}), {b.x, b.y + b.h - R, R, R}, tc);
                copy(p, kt, k->surface, ptr(SDL_Rect{far, far, R, R}), {b.x + b.w - R, b.y + b.h - R, R, R}, tc);
                if (O == 0) {
                    fill(p, {b.x + R, b.y, b.w - 2 * R, b.h}, color);
                    fill(p, {b.x, b.y + R, R, b.h - 2 * R}, color);
                    fill(p, {b.x + b.w - R, b.y + R, R, b.h - 2 * R}, color);
                } else {
                    fill(p, {b.x + R, b.y, b.w - 2 * R, O}, color);
                    fill(p, {b.x + R, b.y + b.h - O, b.w - 2 * R, O}, color);
                    fill(p, {b.x, b.y + R, O, b.h - 2 * R}, color);
                    fill(p, {b.x + b.w - O, b.y + R, O, b.h - 2 * R}, color);
                }
                return;
            }
        }
        if (O > 0) {
            O = std::min({O, b.w / 2, b.h / 2});
            fill(p, {b.x, b.y, b.w, O}, color);
            fill(p, {b.x, b.y + b.h - O, b.w, O}, color);
            fill(p, {b.x, b.y + O, O, b.h - 2 * O}, color);
            fill(p, {b.x + b.w - O, b.y + O, O, b.h - 2 * O}, color);
        } else {
            fill(p, b, color);
        }
        return;
    }
    if (direct_) {
        // SDL's triangles step along a turned border; covering each pixel by its share does not.
        if (!p.writes()) return;
        flushQueued();
        AffineBlitter::fillRoundedRect(direct_, m, r, radius, outline, argbOf(color), p.clipBox(),
                                       p.covers.shapes().data(), p.covers.shapes().size());
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    queued_ = true;
    // The whole shape as one linearly filtered texture with a clear pixel round it: its
    // turned edges blend where the renderer filters (a GPU).
    const int W = static_cast<int>(std::lround(r.w * s)), H = static_cast<int>(std::lround(r.h * s));
    if (SDL_Texture* shape = shapes_.get(W, H, radius * s, outline * s, rgbOf(color))) {
        // One texel of margin, in local units.
        const float ex = ShapeTextures::kMargin * r.w / W, ey = ShapeTextures::kMargin * r.h / H;
        drawQuad(renderer_, shape, m, Rect{r.x - ex, r.y - ey, r.w + 2 * ex, r.h + 2 * ey}, alphaOnly(color));
        return;
    }
    if (rounded) {
        SDL_Texture* t = corners_.get(R, O, rgbOf(color)).texture;
        float rr = R / s;  // the radius in local units that is exactly R pixels
        float T = 2.0f * R + 1;
        const float xs[4] = {r.x, r.x + rr, r.x + r.w - rr, r.x + r.w};
        const float ys[4] = {r.y, r.y + rr, r.y + r.h - rr, r.y + r.h};
        const float uv[4] = {0, R / T, (R + 1) / T, 1};
        drawGrid(renderer_, t, m, xs, ys, 4, 4, uv, uv, alphaOnly(color), O > 0);
        return;
    }
    if (O > 0) {
        float o = outline;
        const float xs[4] = {r.x, r.x + o, r.x + r.w - o, r.x + r.w};
        const float ys[4] = {r.y, r.y + o, r.y + r.h - o, r.y + r.h};
        drawGrid(renderer_, nullptr, m, xs, ys, 4, 4, nullptr, nullptr, color, true);
        return;
    }
    drawQuad(renderer_, nullptr, m, r, color);
}

const PictureCache::Picture* SdlRenderer::pictureFor(Pen& p, const DrawItem& item, Rect& r) {
    // Pictures are kept at about the size they are drawn, by powers of two so that a clip
    // scaling a view does not decode it again (a board's photographs are a megabyte each at
    // their own size).
    int drawn = static_cast<int>(std::ceil(std::max(item.rect.w, item.rect.h) * box_.scale));
    int maxSide = 16;
    while (maxSide < drawn) maxSide *= 2;
    r = item.rect;
    // A rounded picture that fills its rectangle needs no plain copy to learn its size: only
    // the rounded one is decoded and kept.
    const bool band = p.mode == Pen::Mode::Band;
    if (item.cornerRadius > 0 && !item.preserveAspect && item.rect.w > 0) {
        const float fraction = item.cornerRadius / item.rect.w;
        const PictureCache::Picture* rounded = band ? pictures_.findRounded(item.picture, fraction, maxSide, p.key)
                                                    : &pictures_.getRounded(item.picture, fraction, maxSide);
        p.failed = p.failed || !rounded;
        return rounded && rounded->ok() ? rounded : nullptr;
    }
    auto look = [&](int corner) {
        const PictureCache::Picture* found = band ? pictures_.find(item.picture, corner, maxSide, p.key)
                                                  : &pictures_.get(item.picture, corner, maxSide);
        p.failed = p.failed || !found;
        return found;
    };
    const PictureCache::Picture* pic = look(0);
    if (!pic || !pic->ok() || pic->width <= 0 || pic->height <= 0) return nullptr;
    if (item.preserveAspect) {
        float k = std::min(r.w / pic->width, r.h / pic->height);
        float w = pic->width * k, h = pic->height * k;
        r = {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
    }
    if (item.cornerRadius > 0) {
        // The radius in the picture's own pixels, so the copy is made once per look.
        int corner = static_cast<int>(std::lround(item.cornerRadius * pic->width / r.w));
        if (corner > 0) {
            const PictureCache::Picture* rounded = look(corner);
            if (!rounded) return nullptr;
            if (rounded->ok()) pic = rounded;
        }
    }
    return pic;
}

void SdlRenderer::drawPicture(Pen& p, const DrawItem& item, const Affine& m) {
    Rect r;
    if (const PictureCache::Picture* pic = pictureFor(p, item, r)) drawPictureIn(p, *pic, m, r, colourOf(item.color));
}

bool SdlRenderer::blitScaled(Pen& p, uint64_t id, SDL_Surface* surface, ScaledPictures::Area from, const SDL_Rect& box,
                             SDL_Color color) {
    if (!direct_ || !surface || box.w <= 0 || box.h <= 0) return false;
    // SDL stretches only the part of a clipped copy that shows, which samples the picture
    // at other points: a copy the clip cuts is left to SDL, to look the same.
    if (cutBy(box, p.clip)) return false;
    SDL_Surface* sized =
        p.mode == Pen::Mode::Band ? scaled_.find(id, from, box.w, box.h)
                                   : scaled_.get(id, surface, from, box.w, box.h, p.mode == Pen::Mode::Prepare);
    if (!sized) return false;
    // What SDL's own scaled copy does after stretching, less the stretch.
    if (SurfaceBlitter::kBlendsAsSdl && color.r == 255 && color.g == 255 && color.b == 255 &&
        sized->format->format == SDL_PIXELFORMAT_ARGB8888 && direct_->format->format == SDL_PIXELFORMAT_ARGB8888) {
        if (!p.writes()) return true;
        flushQueued();
        SurfaceBlitter::blendAsSdl(direct_, box.x, box.y, sized, {0, 0, sized->w, sized->h}, p.clipBox(), color.a);
        return true;
    }
    // SDL's blit sets the target's clip: one thread at a time.
    if (p.mode != Pen::Mode::Draw && p.mode != Pen::Mode::Picture) {
        p.failed = true;
        return true;
    }
    flushQueued();
    SDL_Rect keep;
    SDL_GetClipRect(direct_, &keep);
    const SDL_Rect c{p.drawClip.x, p.drawClip.y, p.drawClip.w, p.drawClip.h};
    SDL_SetClipRect(direct_, &c);
    SDL_SetSurfaceColorMod(sized, color.r, color.g, color.b);
    SDL_SetSurfaceAlphaMod(sized, color.a);
    SDL_Rect to = box;
    SDL_BlitSurface(sized, nullptr, direct_, &to);
    SDL_SetClipRect(direct_, &keep);
    return true;
}

void SdlRenderer::drawPictureIn(Pen& p, const PictureCache::Picture& pic, const Affine& m, const Rect& r,
                                SDL_Color color) {
    if (axisAligned(m)) {
        const SDL_Rect inside{pic.margin, pic.margin, pic.width, pic.height};
        const SDL_Rect box = pixelBox(m, r);
        if (box.w != pic.width || box.h != pic.height) {
            if (blitScaled(p, pic.id, pic.surface, {inside.x, inside.y, inside.w, inside.h}, box, color)) return;
        }
        copy(p, pic.texture, pic.surface, &inside, box, color);
        return;
    }
    // The margin goes round the box, so the picture's own pixels still fill it.
    const float ex = pic.margin * r.w / pic.width, ey = pic.margin * r.h / pic.height;
    drawTurned(p, pic.texture, pic.surface, m, Rect{r.x - ex, r.y - ey, r.w + 2 * ex, r.h + 2 * ey}, color);
}

TextCache::Rim SdlRenderer::rimPixels(const TextRim& rim, int px) const {
    TextCache::Rim out;
    if (rim.width <= 0) return out;
    // At least three pixels of rim, so small text in a small window is set off too.
    out.outline = std::max(3, static_cast<int>(std::lround(rim.width * px)));
    out.drop = rim.drop > 0 ? std::max(1, static_cast<int>(std::lround(rim.drop * px))) : 0;
    SDL_Color c = colourOf(rim.color);
    out.argb = (uint32_t{c.a} << 24) | rgbOf(c);
    out.dropAlpha = channel(rim.dropAlpha);
    return out;
}

template <class Visit>
void SdlRenderer::forEachLine(Pen& p, const DrawItem& item, const Affine& m, Visit visit) {
    if (item.lines.empty() || item.fontSize <= 0) return;
    float s = pixelScale(m);
    int px = textPixels(item, item.fontSize * s);
    if (item.fontSize * s < 1) return;
    float k = item.fontSize / px;  // local units per rendered pixel
    const uint32_t rgb = rgbOf(colourOf(item.color));
    const TextCache::Rim rim = rimPixels(item.rim, px);
    for (size_t i = 0; i < item.lines.size(); ++i) {
        const TextCache::Line* found = p.mode == Pen::Mode::Band ? text_.find(item.lines[i], px, rgb, rim, p.key)
                                                                  : &text_.get(item.lines[i], px, rgb, rim);
        if (!found) {
            p.failed = true;
            continue;
        }
        const TextCache::Line& line = *found;
        if (!line.ok()) continue;
        // Placed by the glyphs' box; a rim around them lies outside it.
        const Rect g = lineGlyphBox(item, i, line.glyphWidth * k, line.glyphHeight * k);
        visit(line, Rect{g.x - line.glyphX * k, g.y - line.glyphY * k, line.width * k, line.height * k});
    }
}

float SdlRenderer::textUnitsPerPixel(const DrawItem& item, const Affine& m) {
    return item.fontSize / static_cast<float>(textPixels(item, item.fontSize * pixelScale(m)));
}

SDL_Rect SdlRenderer::lineBox(const Affine& m, const Rect& r, float k, const TextCache::Line& line) {
    // Drawn at the size it was rendered: keep it one to one, whatever the rounding.
    if (std::fabs(m.a * k - 1) < 1e-3f && std::fabs(m.d * k - 1) < 1e-3f)
        return {static_cast<int>(std::lround(m.a * r.x + m.tx)), static_cast<int>(std::lround(m.d * r.y + m.ty)),
                line.width, line.height};
    return pixelBox(m, r);
}

void SdlRenderer::drawText(Pen& p, const DrawItem& item, const Affine& m) {
    const SDL_Color color = colourOf(item.color);
    const float k = textUnitsPerPixel(item, m);
    forEachLine(p, item, m, [&](const TextCache::Line& line, const Rect& r) {
        if (axisAligned(m)) {
            const SDL_Rect box = lineBox(m, r, k, line);
            if (box.w != line.width || box.h != line.height) {
                if (blitScaled(p, line.id, line.surface, {0, 0, line.width, line.height}, box, alphaOnly(color))) return;
            }
            copy(p, line.texture, line.surface, nullptr, box, alphaOnly(color));
        } else {
            drawTurned(p, line.texture, line.surface, m, r, alphaOnly(color));
        }
    });
}

bool SdlRenderer::savePng(const std::string& path, std::string* error) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    bool ok = shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
    std::string why = ok ? "" : SDL_GetError();
    if (ok) {
        // The encoder does not report every failed write (a full disk leaves a cut file and
        // success), so the picture goes to a fresh file beside, is read back whole, and only
        // then takes the name.
        std::string partial = path + ".partial-XXXXXX";
        int fd = ::mkstemp(partial.data());
        ok = fd >= 0;
        if (!ok) why = std::string("cannot create a file beside it: ") + std::strerror(errno);
        if (fd >= 0) {
            ::fchmod(fd, 0644);  // as a file the encoder had created itself
            ::close(fd);
        }
        if (ok && IMG_SavePNG(shot, partial.c_str()) != 0) {
            ok = false;
            why = SDL_GetError();
        }
        if (ok) {
            SDL_Surface* back = IMG_Load(partial.c_str());
            ok = back && back->w == w && back->h == h;
            if (back) SDL_FreeSurface(back);
            if (!ok) why = "the file written does not read back whole (is the disk full?)";
        }
        if (ok && ::rename(partial.c_str(), path.c_str()) != 0) {
            ok = false;
            why = std::strerror(errno);
        }
        if (!ok && fd >= 0) ::unlink(partial.c_str());
    }
    if (!ok && error) *error = "cannot write the screenshot " + path + ": " + why;
    if (shot) SDL_FreeSurface(shot);
    return ok;
}

}  // namespace eng::sdl
