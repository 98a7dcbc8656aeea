#pragma once
// Writes a small picture made by a test into the build folder and returns its path. Every
// case runs as a process of its own and ctest runs them side by side, so the file is written
// under a name of this process and renamed into place: a reader never sees half a picture.
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <string>

inline std::string saveTestPicture(const std::string& name, SDL_Surface* surface) {
    const std::filesystem::path folder = QUILLMERE_BINARY_DIR "/test-pictures";
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / name;
    const std::filesystem::path mine = folder / (name + ".tmp-" + std::to_string(::getpid()));
    IMG_SavePNG(surface, mine.c_str());
    std::filesystem::rename(mine, path);
    return path.string();
}
