#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/Backends.h"
#include "platform/sdl/BackdropCache.h"
#include "platform/sdl/BandWorkers.h"
#include "platform/sdl/CornerTextures.h"
#include "platform/sdl/DamageArea.h"
#include "platform/sdl/FrameDamage.h"
#include "platform/sdl/LayerBlitter.h"
#include "platform/sdl/LayerCache.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/OpaqueCovers.h"
#include "platform/sdl/PictureCache.h"
#include "platform/sdl/ScaledPictures.h"
#include "platform/sdl/ShapeTextures.h"
#include "platform/sdl/SurfaceBlitter.h"
#include "platform/sdl/TextCache.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_Color;

namespace eng::sdl {

class Font;

// Draws the engine's frames with an SDL renderer: the design space letterboxed into the
// renderer's output, every item through its transform (SDL_RenderGeometry, so rotation,
// scale and alpha apply to rectangles, pictures and text alike).
//
// With `present`, each frame is shown when drawn (a window). Without, it stays in the
// target, to be read or saved (an offscreen canvas). Borrows the renderer and the font.
class SdlRenderer : public Renderer {
public:
    SdlRenderer(SDL_Renderer* renderer, Font& font, bool present);
    void draw(const DrawList& frame) override;
    void drawWholeNext() override { drawWhole_ = true; }

    const Letterbox& letterbox() const { return box_; }
    long framesDrawn() const { return frames_; }
    // Pictures of layers made so far: each costs the layer's items drawn twice.
    long layerPicturesMade() const { return layerPicturesMade_; }
    // What the last draw() changed in the target, in its pixels: rectangles that do not
    // overlap, inside the target, together holding every pixel that may differ from what
    // the target showed before that draw. Empty when the frame left every pixel as it was;
    // one rectangle, the whole target, when the target was drawn whole (the first frame, a
    // new target or size, a new background or letterbox, a frame drawn again on request).
    // Read it after draw() and before the next: a caller showing the target elsewhere (a
    // window, a browser canvas) needs to copy only these rectangles.
    const std::vector<Letterbox::PixelRect>& lastDamage() const { return damage_; }
    // Writes the target as it is now to a PNG; for a window, call it before presenting.
    bool savePng(const std::string& path, std::string* error = nullptr);

    // Drawing into a memory surface (the offscreen canvas): plain fills are written to it
    // directly, which SDL's software fill is slow at for narrow rows. ARGB8888 only.
    // A software window: each frame is drawn straight into the window's own surface, through
    // the same blitter as the offscreen canvas (the surface is looked up every frame, as a
    // resize replaces it). Does nothing for an accelerated renderer.
    void drawIntoWindowSurface(SDL_Window* window) { window_ = window; }
    void setDirectTarget(SDL_Surface* surface) {
        direct_ = surface;
        text_.keepSurfaces(surface != nullptr);
        pictures_.keepSurfaces(surface != nullptr);
    }

    // For a target read as bytes in R, G, B, A order (a browser canvas's pixels), while SDL
    // and the blitters here work in ARGB8888 words: every colour and decoded picture comes in
    // with red and blue swapped, every step of the drawing treats those two channels alike,
    // so the target holds the frame in that byte order and needs no conversion. Set it
    // before the first frame.
    void swapRedAndBlue(bool swap) {
        swapRedBlue_ = swap;
        pictures_.swapRedAndBlue(swap);
    }

    // A picture about to be drawn, decoded now (PictureCache::decodeAhead).
    void decodePictureAhead(const std::string& path) { pictures_.decodeAhead(path); }

    // Pixel sizes of text: exact up to 128 (drawn one to one, sharp and fast), in steps
    // above, so a zoom clip on big text reuses rendered lines instead of rendering each
    // line at a new size on every frame.
    static int quantizeTextPixels(float pixels);
    // Text that a clip grows or shrinks (a window opening, a tile appearing) is rendered at
    // sizes kScaledTextStepsPerOctave to the octave and drawn scaled to its size, instead
    // of each line being rendered again at every frame's size; at rest it is exact as above.
    static int quantizeScaledTextPixels(float pixels);
    static constexpr int kScaledTextStepsPerOctave = 8;

    // How many row bands a frame drawn in part is drawn in, on a few threads, every pixel
    // the same as drawn in one: 0 (the default) decides by how many pixels the frame draws
    // again, one where there are no threads (the browser); a number forces that many (on
    // as many threads, kMostDrawers at most) wherever the frame allows. A frame whose items
    // need SDL's own drawing is drawn in one.
    void setBands(int bands) { bands_ = bands; }
    // Frames drawn so far in more than one band (every pass of them).
    long framesInBands() const { return framesInBands_; }
    // The automatic choice: a thread for each kPixelsPerDrawer pixels drawn again, this one
    // included, kMostDrawers at most, each drawing about kBandsPerDrawer bands.
    static constexpr int kMostDrawers = 8;
    static constexpr long kPixelsPerDrawer = 1L << 16;
    static constexpr int kBandsPerDrawer = 2;

private:
    // Which items the current loop over the frame draws: an item drawn later in it may
    // cover one drawn before.
    enum class Pass { All, Layer, Others, Alone };
    // What one walk over the items keeps: where it may write, what covers the item being
    // drawn, its blitter's buffers. Each band's thread has its own.
    struct Pen {
        enum class Mode {
            Draw,     // on this thread alone: SDL's drawing too
            Picture,  // into a layer's picture: SDL's drawing cannot reach it
            Prepare,  // writes nothing: makes every picture, line and copy the bands will read
            Band,     // one of several threads: only reads the caches, writes only its rows
        };
        Mode mode = Mode::Draw;
        // Set when an item needs what the mode does not allow: SDL's drawing, or a cached
        // copy not made.
        bool failed = false;
        bool clipSet = false;
        Pass pass = Pass::All;
        Letterbox::PixelRect clip{0, 0, 0, 0};      // the item's own clip
        Letterbox::PixelRect drawClip{0, 0, 0, 0};  // within the box being drawn
        BackdropCache::Footprint limit{0, 0, 0, 0};  // the damaged box being drawn
        OpaqueCovers covers;
        LayerBlitter blitter;
        std::string key;  // a cache key being built
        bool writes() const { return mode != Mode::Prepare; }
        bool sdlAllowed() const { return mode == Mode::Draw; }
        // What this pass may write: the item's clip within the damaged box being drawn.
        SurfaceBlitter::Box clipBox() const { return {drawClip.x, drawClip.y, drawClip.w, drawClip.h}; }
        // The item's own clip, which decides how a turned picture is sampled.
        SurfaceBlitter::Box ownClipBox() const { return {clip.x, clip.y, clip.w, clip.h}; }
    };

    // The pixels an item is clipped to: the viewport, within its scroll area's clip.
    Letterbox::PixelRect clipFor(const DrawItem& item) const;
    void setClip(Pen& p, const DrawItem& item);
    // The index of the topmost plain opaque rectangle over the whole design space, which
    // hides the clear and every item below it; kNoCover when there is none.
    static constexpr size_t kNoCover = ~size_t{0};
    size_t coveredBelow(const DrawList& frame, const Affine& toPixels) const;
    // Sets `fragile` when the item has a stretched copy that its own clip cuts (see drawDamaged).
    // Within `within` when given, else the item's own clip.
    BackdropCache::Footprint footprint(Pen& p, const DrawItem& item, const Affine& m, char& fragile,
                                       const Letterbox::PixelRect* within = nullptr);
    // Layers (DrawItem::Kind::Layer) scaled, turned or faded are drawn in one pass from a
    // picture of them at rest, their items not one by one; at rest, or only moved, their
    // items are drawn as any others (the same pixels as without the layer). Into memory only.
    // Marks the items drawn as part of a picture, from the frame alone.
    void markLayers(const DrawList& frame);
    // Finds or makes the pictures of the layers marked, and gives each its footprint.
    void planLayers(const DrawList& frame, const Affine& toPixels);
    // A picture and where this frame's layer places it: (x, y) pixels from where it was made.
    struct PlacedPicture {
        const LayerCache::Picture* picture = nullptr;
        float x = 0, y = 0;
    };
    // The layer's items are drawn `shift` design units up and left of where they stand.
    uint64_t layerKey(const DrawList& frame, size_t i, const Affine& toPixels, Vec2 shift);
    const LayerCache::Picture* layerPicture(const DrawList& frame, size_t i, const Affine& toPixels, Vec2 shift);
    // The layer's items in their form inside it, into `target` (opaque) whose top left pixel
    // is (x, y) of this one; false when one of them cannot be drawn there.
    bool drawLayerItems(const DrawList& frame, size_t i, const Affine& toPixels, Vec2 shift, SDL_Surface* target,
                        int x, int y);
    // Picture pixels to target pixels: the layer's transform, in pixels.
    Affine pictureMap(const DrawItem& layer, const PlacedPicture& placed, const Affine& toPixels) const;
    void drawLayer(Pen& p, const DrawItem& layer, const PlacedPicture& placed, const Affine& toPixels);
    // The item in the form it has inside its layer, moved by -shift, in scratch_.
    const DrawItem& inLayerForm(const DrawItem& item, Vec2 shift);
    void drawItem(Pen& p, const DrawList& frame, size_t i, const Affine& toPixels);
    bool drawnInPass(const Pen& p, size_t j) const;
    // Where the items just above item i overwrite it whatever it draws (the pen's covers), so its
    // fills leave those pixels alone.
    void findCovers(Pen& p, const DrawList& frame, size_t i, const Affine& toPixels);
    // Draws again only the damaged boxes of a frame whose other pixels are already right (a
    // frame drawn whole: one box over all of it), in bands where it pays.
    // Whether item i is drawn again where the frame is damaged, in a pass of All, Layer (the
    // backdrop's items) or Others (the items over the backdrop).
    bool redrawn(size_t i, Pass pass) const;
    void drawDamaged(const DrawList& frame, const Affine& toPixels, BackdropCache::Plan plan, SDL_Color bg, bool clear);
    // One pass over the damage, in bands or in one: Others over the backdrop restored, the
    // others over the clear (when `clear`). Whether it was drawn in bands.
    bool drawDamagedPass(const DrawList& frame, const Affine& toPixels, Pass pass, SDL_Color bg, bool clear);
    // The damaged boxes' rows [y0, y1): the backdrop or the clear under them, then the pass's
    // items in order. `whole` is what a stretched copy cut by its own clip is drawn over.
    void drawDamagedRows(Pen& p, const DrawList& frame, const Affine& toPixels, Pass pass, SDL_Color bg,
                         bool clear, const BackdropCache::Footprint& whole, int y0, int y1);
    // Where layers drawn upright at full alpha hide what is under them with their opaque
    // pixels (restoreCovers_): the backdrop is not restored there first.
    void findRestoreCovers(const DrawList& frame, const Affine& toPixels);
    // How many bands, and on how many threads, given the pixels drawn again; their rows cut
    // in bandRows_.
    int chooseBands(int height, int& drawers);
    void fill(Pen& p, const SDL_Rect& box, const SDL_Color& color);
    // `surface` holds the texture's pixels (or is null): an unscaled, untinted copy into a
    // direct target is blended from it.
    void copy(Pen& p, SDL_Texture*& texture, SDL_Surface* surface, const SDL_Rect* source, const SDL_Rect& target,
              const SDL_Color& color);
    // Shows the frame: in a window surface only the damaged rectangles.
    void present();
    // SDL queues its drawing; anything written directly must wait for what is queued.
    void flushQueued();
    // A picture or a line of text through a map that is not a plain box (rotated): into a
    // direct target with smooth edges when its pixels are at hand, else as SDL's triangles.
    void drawTurned(Pen& p, SDL_Texture*& texture, SDL_Surface* surface, const Affine& m, const Rect& r, const SDL_Color& color);
    void drawRect(Pen& p, const DrawItem& item, const Affine& toPixels);
    void drawPicture(Pen& p, const DrawItem& item, const Affine& toPixels);
    // The decoded picture an item shows and the rectangle it fills (null when none).
    const PictureCache::Picture* pictureFor(Pen& p, const DrawItem& item, Rect& r);
    // `from` of `surface` stretched to `box` once and kept while drawn so (see ScaledPictures),
    // then blended as SDL's scaled copy would; false when not drawing into memory.
    bool blitScaled(Pen& p, uint64_t id, SDL_Surface* surface, ScaledPictures::Area from, const SDL_Rect& box, SDL_Color color);
    // A decoded picture filling `r` (its margin outside it).
    void drawPictureIn(Pen& p, const PictureCache::Picture& picture, const Affine& toPixels, const Rect& r, SDL_Color color);
    void drawText(Pen& p, const DrawItem& item, const Affine& toPixels);
    static float textUnitsPerPixel(const DrawItem& item, const Affine& m);
    // The pixel size a text item's lines are rendered at for `pixels` on screen.
    static int textPixels(const DrawItem& item, float pixels);
    // Where an upright line of text (its box `r` in the item's units) is drawn, in pixels.
    static SDL_Rect lineBox(const Affine& m, const Rect& r, float k, const TextCache::Line& line);
    // Each rendered line of a text item with its box in the item's units.
    template <class Visit>
    void forEachLine(Pen& p, const DrawItem& item, const Affine& m, Visit visit);
    TextCache::Rim rimPixels(const TextRim& rim, int pixels) const;
    // An item's colour for SDL, its red and blue swapped when drawing so (swapRedAndBlue).
    SDL_Color colourOf(const Color& c) const;

    SDL_Renderer* renderer_;
    bool present_;
    Letterbox box_;
    CornerTextures corners_;
    ShapeTextures shapes_;
    PictureCache pictures_;
    ScaledPictures scaled_;
    TextCache text_;
    BackdropCache backdrop_;
    std::vector<BackdropCache::Footprint> footprints_;
    std::vector<char> fragile_;
    std::vector<Letterbox::PixelRect> restoreCovers_;
    LayerCache layers_;
    std::vector<PlacedPicture> layerPictures_;  // per item: a Layer drawn from this picture
    std::vector<char> insidePicture_;                       // per item: drawn as part of its layer's picture
    DrawItem scratch_;
    size_t hidden_ = 0;  // the items below an opaque full-screen one
    FrameDamage changes_;
    DamageArea area_;
    bool drawWhole_ = false;
    Pen pen_;  // draws on this thread alone
    int bands_ = 0;
    std::vector<Pen> bandPens_;  // one per thread drawing bands
    std::vector<int> bandRows_;  // band k draws rows [bandRows_[k], bandRows_[k + 1])
    std::unique_ptr<BandWorkers> workers_;  // started with the first frame drawn in bands
    long framesInBands_ = 0;
    int lastDrawers_ = 0;  // the threads the last frame was drawn on, when in bands
    long cores_ = 1;  // this machine's, for the automatic choice of bands
    std::vector<Letterbox::PixelRect> damage_;
    long frames_ = 0;
    long layerPicturesMade_ = 0;
    SDL_Surface* direct_ = nullptr;
    bool swapRedBlue_ = false;
    SDL_Window* window_ = nullptr;
    bool queued_ = false;
};

}  // namespace eng::sdl
