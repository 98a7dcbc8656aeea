/*
 * Starts the SDL libraries for the first living instance and shuts them down with the last, by a
 * count shared between all instances. Each instance also starts the subsystems it asked for and
 * quits the same ones in its destructor, before it gives up its share of the libraries.
 */
#include "platform/sdl/SdlLibrary.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <stdexcept>
#include <string>

namespace eng::sdl {
namespace {

int& users() {
    static int n = 0;
    return n;
}

void releaseLibraries() {
    if (--users() == 0) {
        IMG_Quit();
        TTF_Quit();
        SDL_Quit();
    }
}

Uint32 flagsOf(const SdlLibrary::Parts& p) {
    return (p.video ? SDL_INIT_VIDEO : 0u) | (p.audio ? SDL_INIT_AUDIO : 0u) |
           (p.events ? SDL_INIT_EVENTS : 0u);
}

}  // namespace

SdlLibrary::SdlLibrary() : SdlLibrary(Parts{}) {}

SdlLibrary::SdlLibrary(Parts parts) : parts_(parts) {
    if (users() == 0) {
        if (SDL_Init(0) != 0) throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
        if (TTF_Init() != 0) {
            // Copied before SDL_Quit(), which may discard the error text.
            std::string why = TTF_GetError();
            SDL_Quit();
            throw std::runtime_error("cannot start SDL_ttf: " + why);
        }
        // PNG and JPEG decoders; IMG_Load still tries every format it knows.
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    }
    // Counted before the subsystems start, so that releaseLibraries() below balances it. A
    // constructor that throws here gets no destructor call to do so.
    ++users();
    // SDL counts subsystem starts itself, so nested instances pair up with their quits.
    if (Uint32 flags = flagsOf(parts_); flags != 0 && SDL_InitSubSystem(flags) != 0) {
        std::string why = SDL_GetError();
        releaseLibraries();
        throw std::runtime_error("cannot start SDL's " +
                                 std::string(parts.video ? "video" : parts.audio ? "audio" : "event") +
                                 " system: " + why);
    }
}

SdlLibrary::~SdlLibrary() {
    if (Uint32 flags = flagsOf(parts_); flags != 0) SDL_QuitSubSystem(flags);
    releaseLibraries();
}

void SdlLibrary::preferSoftwareRendering() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
}

}  // namespace eng::sdl
