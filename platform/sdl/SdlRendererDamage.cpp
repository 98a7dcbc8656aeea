// The frames drawn in part: the damaged rows restored from the backdrop (or cleared) and
// every item drawn again within them, in one band or in several on the band threads. A frame
// drawn whole is one damaged box, drawn the same way.
#include <SDL.h>

#include <algorithm>
#include <memory>

#include "platform/sdl/PixelMath.h"
#include "platform/sdl/SdlRenderer.h"

namespace eng::sdl {

bool SdlRenderer::redrawn(size_t i, Pass pass) const {
    if (footprints_[i].empty() || insidePicture_[i]) return false;
    return pass == Pass::All || backdrop_.inLayer(i) == (pass == Pass::Layer);
}

void SdlRenderer::drawDamaged(const DrawList& frame, const Affine& toPixels, BackdropCache::Plan plan,
                              SDL_Color bg, bool clear) {
    findRestoreCovers(frame, toPixels);
    if (plan == BackdropCache::Plan::Make) {
        // The layer's items over the clear, kept as the backdrop, then the others over it.
        const bool banded = drawDamagedPass(frame, toPixels, Pass::Layer, bg, clear);
        flushQueued();
        backdrop_.store(direct_);
        if (drawDamagedPass(frame, toPixels, Pass::Others, bg, clear) && banded) ++framesInBands_;
        return;
    }
    const Pass pass = plan == BackdropCache::Plan::Restore ? Pass::Others : Pass::All;
    const size_t n = frame.items.size();
    // A stretched copy cut by its own clip is sampled by where that clip cuts it, so it is
    // drawn whole or not at all: the damage grows over every one it meets.
    for (bool grew = true; grew;) {
        grew = false;
        for (size_t i = 0; i < n; ++i)
            if (fragile_[i] && redrawn(i, pass) && area_.meets(footprints_[i]) && !area_.holds(footprints_[i])) {
                area_.add(footprints_[i]);
                grew = true;
            }
    }
    if (drawDamagedPass(frame, toPixels, pass, bg, clear)) ++framesInBands_;
}

bool SdlRenderer::drawDamagedPass(const DrawList& frame, const Affine& toPixels, Pass pass, SDL_Color bg,
                                  bool clear) {
    const BackdropCache::Footprint whole = pen_.limit;
    int drawers = 1;
    const int bands = chooseBands(whole.y1, drawers);
    if (bands > 1) {
        // The caches are not shared between threads: every picture, line and stretched copy
        // the bands will read is made first, on this thread. An item only SDL can draw
        // leaves the frame to one band.
        bandPens_.resize(static_cast<size_t>(drawers));
        Pen& ahead = bandPens_[0];
        ahead.mode = Pen::Mode::Prepare;
        ahead.failed = false;
        drawDamagedRows(ahead, frame, toPixels, pass, bg, clear, whole, whole.y0, whole.y1);
        // The copies it stretched are stretched now, on the threads about to draw.
        if (!workers_) workers_ = std::make_unique<BandWorkers>();
        scaled_.stretchLater(*workers_, drawers);
        if (!ahead.failed) {
            flushQueued();
            for (Pen& p : bandPens_) {
                p.mode = Pen::Mode::Band;
                p.failed = false;
            }
            auto band = [&](int k, int drawer) {
                drawDamagedRows(bandPens_[static_cast<size_t>(drawer)], frame, toPixels, pass, bg, clear, whole,
                                bandRows_[static_cast<size_t>(k)], bandRows_[static_cast<size_t>(k) + 1]);
            };
            workers_->run(bands, drawers, band);
            bool failed = false;
            for (const Pen& p : bandPens_) failed = failed || p.failed;
            if (!failed) {
                lastDrawers_ = drawers;
                return true;
            }
            // A copy missed after all: the damage is drawn again whole, from the backdrop or the clear.
        }
    }
    drawDamagedRows(pen_, frame, toPixels, pass, bg, clear, whole, whole.y0, whole.y1);
    return false;
}

void SdlRenderer::drawDamagedRows(Pen& p, const DrawList& frame, const Affine& toPixels, Pass pass, SDL_Color bg,
                                  bool clear, const BackdropCache::Footprint& whole, int y0, int y1) {
    const bool layered = pass == Pass::Others;
    auto rows = [y0, y1](BackdropCache::Footprint b) {
        b.y0 = std::max(b.y0, y0), b.y1 = std::min(b.y1, y1);
        return b;
    };
    for (const BackdropCache::Footprint& box : area_.boxes()) {
        const BackdropCache::Footprint b = rows(box);
        if (b.empty() || !p.writes()) continue;
        if (layered) {
            flushQueued();
            // Not under a layer's opaque pixels: it overwrites them whatever is there.
            auto restore = [this](const Letterbox::PixelRect& r) {
                backdrop_.restore(direct_, {r.x, r.y, r.x + r.w, r.y + r.h});
            };
            OpaqueCovers::outside({b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0}, restoreCovers_.data(), restoreCovers_.size(), restore);
        } else if (clear) {
            p.drawClip = {b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
            p.covers.clear();
            fill(p, {b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0}, bg);
        }
    }
    p.clipSet = false;
    // Item by item in order, each in every damaged box it meets: the boxes do not overlap,
    // so each pixel sees the items that cover it in their order.
    const size_t n = frame.items.size();
    for (size_t i = 0; i < n; ++i) {
        if (!redrawn(i, pass) || !area_.meets(footprints_[i])) continue;
        if (fragile_[i]) {
            // Drawn once over every box: nothing above it may be counted on to cover it.
            p.limit = rows(whole);
            p.pass = Pass::Alone;
            if (!p.limit.empty()) drawItem(p, frame, i, toPixels);
            continue;
        }
        p.pass = pass;
        for (const BackdropCache::Footprint& b : area_.boxes()) {
            p.limit = rows(b);
            if (p.limit.meets(footprints_[i])) drawItem(p, frame, i, toPixels);
        }
    }
    p.limit = whole;
}

void SdlRenderer::findRestoreCovers(const DrawList& frame, const Affine& toPixels) {
    restoreCovers_.clear();
    for (size_t i = 0; i < frame.items.size(); ++i) {
        const PlacedPicture& placed = layerPictures_[i];
        const DrawItem& layer = frame.items[i];
        // Drawn in every damaged box it meets, after the restore, each opaque sample
        // written without reading the target.
        if (!placed.picture || !placed.picture->opaqueFound || fragile_[i] || !redrawn(i, Pass::Others) ||
            channel(layer.color.a) != 255)
            continue;
        const Affine m = pictureMap(layer, placed, toPixels);
        const OpaqueBox& o = placed.picture->opaque;
        int x0, x1, y0, y1;
        if (!axisAligned(m) || !LayerBlitter::pixelsWithin(m.a, m.tx, o.x0, o.x1, x0, x1) ||
            !LayerBlitter::pixelsWithin(m.d, m.ty, o.y0, o.y1, y0, y1))
            continue;
        const Letterbox::PixelRect c = clipFor(layer);
        x0 = std::max(x0, c.x), y0 = std::max(y0, c.y);
        x1 = std::min(x1 + 1, c.x + c.w), y1 = std::min(y1 + 1, c.y + c.h);
        if (x0 < x1 && y0 < y1) restoreCovers_.push_back({x0, y0, x1 - x0, y1 - y0});
    }
}

int SdlRenderer::chooseBands(int height, int& drawers) {
    if (!BandWorkers::threaded() || bands_ == 1 || area_.empty()) return 1;
    long pixels = 0;
    int top = height, bottom = 0;
    for (const BackdropCache::Footprint& b : area_.boxes()) {
        pixels += static_cast<long>(b.x1 - b.x0) * (b.y1 - b.y0);
        top = std::min(top, b.y0), bottom = std::max(bottom, b.y1);
    }
    int bands = bands_;
    if (bands <= 0) {
        // A small frame is not worth waking a thread for. Each thread takes bands until
        // none is left: a few per thread, so one that wakes late holds no one up.
        const long most = std::min<long>(kMostDrawers, cores_);
        drawers = static_cast<int>(std::clamp(pixels / kPixelsPerDrawer, 1L, most));
        bands = drawers * kBandsPerDrawer;
    } else {
        bands = std::min(bands, 64);
        drawers = std::min(bands, kMostDrawers);
    }
    if (drawers <= 1 || bands <= 1) return 1;
    // Rows cut so that each band draws about as many damaged pixels.
    bandRows_.assign(1, 0);
    long sum = 0;
    for (int y = top; y < bottom && static_cast<int>(bandRows_.size()) < bands; ++y) {
        for (const BackdropCache::Footprint& b : area_.boxes())
            if (b.y0 <= y && y < b.y1) sum += b.x1 - b.x0;
        if (sum * bands >= pixels * static_cast<long>(bandRows_.size())) bandRows_.push_back(y + 1);
    }
    while (static_cast<int>(bandRows_.size()) < bands) bandRows_.push_back(height);
    bandRows_.push_back(height);
    return bands;
}

}  // namespace eng::sdl
