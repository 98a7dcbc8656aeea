#pragma once
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace eng::sdl {

// The game's one font file, read once into memory and opened at whatever pixel sizes the
// drawing needs (a size is one em in pixels). Sizes are kept while they are in use; the
// least recently used ones close once many are open (a zoom clip asks for a new size on
// every frame). Needs a live SdlLibrary.
class Font {
public:
    // Throws std::runtime_error naming the path when the file is missing or not a font.
    explicit Font(std::string path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& path() const { return path_; }
    // The font at `pixels` per em (at least 1). Valid until the next call.
    TTF_Font* atSize(int pixels);
    // Width in pixels of one line of UTF-8 text at `pixels` per em.
    int lineWidth(std::string_view utf8, int pixels);

    static constexpr size_t kMaxOpenSizes = 24;

private:
    std::string path_;
    std::vector<uint8_t> bytes_;  // TTF reads glyphs from here while a size is open
    struct Open {
        int pixels;
        TTF_Font* font;
    };
    std::list<Open> open_;  // most recently used first
    std::unordered_map<int, std::list<Open>::iterator> bySize_;
};

}  // namespace eng::sdl
