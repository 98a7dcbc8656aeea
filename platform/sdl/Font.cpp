#include "platform/sdl/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace eng::sdl {

Font::Font(std::string path) : path_(std::move(path)) {
    std::ifstream in(path_, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open the font " + path_);
    bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (bytes_.empty()) throw std::runtime_error("the font " + path_ + " is empty");
    // Opening one size checks that the file is a font SDL_ttf can read.
    if (!atSize(32)) throw std::runtime_error("cannot read the font " + path_ + ": " + TTF_GetError());
}

Font::~Font() {
    for (auto& o : open_) TTF_CloseFont(o.font);
}

TTF_Font* Font::atSize(int pixels) {
    if (pixels < 1) pixels = 1;
    if (auto it = bySize_.find(pixels); it != bySize_.end()) {
        open_.splice(open_.begin(), open_, it->second);
        return it->second->font;
    }
    TTF_Font* font = nullptr;
    if (open_.size() >= kMaxOpenSizes) {
        // The least used size gives its face to the new one: a face opened anew has its tables
        // read and the hinter's view of its glyphs made again, many times the cost of a new
        // size (in the browser several milliseconds), for the same glyphs.
        const Open last = open_.back();
        bySize_.erase(last.pixels);
        open_.pop_back();
        if (TTF_SetFontSize(last.font, pixels) == 0) font = last.font;
        else TTF_CloseFont(last.font);
    }
    if (!font) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
        font = rw ? TTF_OpenFontRW(rw, 1, pixels) : nullptr;
        if (!font) return nullptr;
        // Light hinting keeps advances close to the outline's, so widths scale with the size.
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    open_.push_front({pixels, font});
    bySize_[pixels] = open_.begin();
    return font;
}

int Font::lineWidth(std::string_view utf8, int pixels) {
    if (utf8.empty()) return 0;
    TTF_Font* font = atSize(pixels);
    if (!font) return 0;
    std::string text(utf8);  // TTF wants a terminated string
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

}  // namespace eng::sdl
