#include "platform/sdl/SdlTextMetrics.h"

#include "platform/sdl/Font.h"

namespace eng::sdl {

float SdlTextMetrics::lineWidth(std::string_view utf8, float fontSize) {
    if (utf8.empty() || fontSize <= 0) return 0;
    std::string key(utf8);
    auto it = widths_.find(key);
    if (it == widths_.end()) {
        // Labels change rarely, but a counter changes every frame: keep the table bounded.
        if (widths_.size() > 8192) widths_.clear();
        it = widths_.emplace(std::move(key), font_.lineWidth(utf8, kReferencePixels)).first;
    }
    return it->second * fontSize / kReferencePixels;
}

}  // namespace eng::sdl
