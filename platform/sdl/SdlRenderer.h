#pragma once
#include <string>

#include "engine/backend/Backends.h"
#include "platform/sdl/CornerTextures.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/PictureCache.h"
#include "platform/sdl/TextCache.h"

struct SDL_Renderer;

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

    const Letterbox& letterbox() const { return box_; }
    long framesDrawn() const { return frames_; }
    // Writes the target as it is now to a PNG; for a window, call it before presenting.
    bool savePng(const std::string& path, std::string* error = nullptr);

    // Pixel sizes of text are rounded to a few steps above 32, so a zoom clip reuses
    // rendered lines instead of rendering each line at a new size on every frame.
    static int quantizeTextPixels(float pixels);

private:
    void setClip(const DrawItem& item);
    void drawRect(const DrawItem& item, const Affine& toPixels);
    void drawPicture(const DrawItem& item, const Affine& toPixels);
    void drawText(const DrawItem& item, const Affine& toPixels);

    SDL_Renderer* renderer_;
    bool present_;
    Letterbox box_;
    CornerTextures corners_;
    PictureCache pictures_;
    TextCache text_;
    long frames_ = 0;
    bool clipSet_ = false;
    Letterbox::PixelRect clip_{0, 0, 0, 0};
};

}  // namespace eng::sdl
