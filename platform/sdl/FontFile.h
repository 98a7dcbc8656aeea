#pragma once

namespace eng::sdl {

// The game's font, relative to the assets folder.
inline constexpr const char* kFontFile = "fonts/Nunito-ExtraBold.ttf";

}  // namespace eng::sdl
