#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/sdl/Font.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/SdlLibrary.h"
#include "platform/sdl/SdlTextMetrics.h"

namespace {

const std::string kFont = eng::sdl::OffscreenCanvas::fontIn(QUILLMERE_SOURCE_DIR "/assets");

// Decodes UTF-8 that the test itself wrote.
std::u32string codePoints(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : c & (0xFF >> (n + 1));
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

}  // namespace

// SDL_ttf has no fallback font: a character missing from the one file shows as a box.
TEST(GameFont, CoversEveryLetterOfTheSevenLanguages) {
    eng::sdl::SdlLibrary sdl;
    eng::sdl::Font font(kFont);
    std::string letters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
        "ÀÂÄÇÉÈÊËÎÏÔÖÙÛÜŸẞßÑÁÍÓÚ¿¡ÃÕÆŒàâäçéèêëîïôöùûüÿñáíóúãõæœ"
        "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя"
        ".,:;!?'\"()-+%/«»—–…’";
    std::string missing;
    for (char32_t cp : codePoints(letters))
        if (!TTF_GlyphIsProvided32(font.atSize(40), cp)) missing += "U+" + std::to_string(cp) + " ";
    EXPECT_EQ(missing, "");
}

TEST(GameFont, MetricsScaleWithTheSizeAndGrowWithTheText) {
    eng::sdl::SdlLibrary sdl;
    eng::sdl::Font font(kFont);
    eng::sdl::SdlTextMetrics metrics(font);
    float w60 = metrics.lineWidth("Добро пожаловать", 60);
    EXPECT_GT(w60, 300);
    EXPECT_FLOAT_EQ(metrics.lineWidth("Добро пожаловать", 120), 2 * w60);
    EXPECT_GT(metrics.lineWidth("Добро пожаловать!", 60), w60);
    EXPECT_EQ(metrics.lineWidth("", 60), 0);
    EXPECT_EQ(metrics.lineWidth("abc", 0), 0);
}

// A zoom clip asks for more sizes than are kept open: a new size then takes over the face
// of the least used one. Its glyphs must be those of the face opened afresh at that size.
TEST(GameFont, ASizeOnAReusedFaceDrawsWhatAFreshOpenDraws) {
    eng::sdl::SdlLibrary sdl;
    eng::sdl::Font zoomed(kFont);
    auto pixels = [](TTF_Font* f, const char* text) {
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, text, SDL_Color{20, 40, 60, 255});
        EXPECT_NE(s, nullptr);
        std::vector<uint8_t> out;
        if (!s) return out;
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y) {
            const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
            out.insert(out.end(), row, row + s->w * 4);
        }
        out.push_back(static_cast<uint8_t>(s->w)), out.push_back(static_cast<uint8_t>(s->h));
        SDL_FreeSurface(s);
        return out;
    };
    const int sizes = static_cast<int>(eng::sdl::Font::kMaxOpenSizes) * 2 + 5;
    for (int px = 8; px < 8 + sizes; ++px) {
        SCOPED_TRACE(px);
        const auto drawn = pixels(zoomed.atSize(px), "Zebra ÉÀ ёж");
        eng::sdl::Font fresh(kFont);
        EXPECT_EQ(drawn, pixels(fresh.atSize(px), "Zebra ÉÀ ёж"));
        EXPECT_EQ(zoomed.lineWidth("Wolf", px), fresh.lineWidth("Wolf", px));
    }
    // And back to a size that was let go.
    EXPECT_EQ(pixels(zoomed.atSize(9), "Zebra"), pixels(eng::sdl::Font(kFont).atSize(9), "Zebra"));
}

TEST(GameFont, AMissingOrBrokenFileIsAnErrorNamingIt) {
    eng::sdl::SdlLibrary sdl;
    for (std::string path : {std::string(QUILLMERE_BINARY_DIR "/no-such-font.ttf"),
                             std::string(QUILLMERE_SOURCE_DIR "/CMakeLists.txt")}) {
        try {
            eng::sdl::Font font(path);
            ADD_FAILURE() << path << " was taken for a font";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
}
