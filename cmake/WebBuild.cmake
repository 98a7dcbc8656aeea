# The browser build (the Emscripten toolchain, through tools/web/build.sh): the libraries come
# from tools/web/build-libs.sh, which writes QUILLMERE_WEB_LIBS (its libs.cmake) naming their
# headers and archives. Tests, benchmarks, the fuzz targets and the tools stay desktop-only.
if(NOT QUILLMERE_WEB_LIBS OR NOT EXISTS "${QUILLMERE_WEB_LIBS}")
  message(FATAL_ERROR "The web build needs -DQUILLMERE_WEB_LIBS=<the libs.cmake tools/web/build-libs.sh "
    "writes> (it is \"${QUILLMERE_WEB_LIBS}\"); tools/web/build.sh passes it.")
endif()
include("${QUILLMERE_WEB_LIBS}")
foreach(opt QUILLMERE_TESTS QUILLMERE_BENCH QUILLMERE_FUZZ QUILLMERE_SANITIZE)
  set(${opt} OFF CACHE BOOL "" FORCE)
endforeach()
set(QUILLMERE_SDL ON CACHE BOOL "" FORCE)

# The same names the desktop's pkg-config gives, so the folders link them alike. Plain
# interface libraries, not imported ones: their headers then come with -I, ahead of
# emscripten's own (older) SDL headers on its system include path.
add_library(quillmere_web_icu INTERFACE)
target_include_directories(quillmere_web_icu INTERFACE ${QUILLMERE_WEB_ICU_INCLUDE})
target_compile_definitions(quillmere_web_icu INTERFACE U_STATIC_IMPLEMENTATION)
target_link_libraries(quillmere_web_icu INTERFACE ${QUILLMERE_WEB_ICU_LIBS})
add_library(PkgConfig::ICU ALIAS quillmere_web_icu)

add_library(quillmere_web_sdl INTERFACE)
target_include_directories(quillmere_web_sdl INTERFACE ${QUILLMERE_WEB_SDL_INCLUDE})
# -sUSE_SDL=0 keeps emcc from adding its own SDL; the archives are linked by path, since
# -lSDL2_mixer would make emcc look for a port to download.
target_link_libraries(quillmere_web_sdl INTERFACE ${QUILLMERE_WEB_SDL_LIBS} -sUSE_SDL=0)
add_library(PkgConfig::SDL2_ALL ALIAS quillmere_web_sdl)

# The threaded build: a busy frame's bands drawn on this many threads of a pool made before the
# game starts (besides the page's own), in shared memory. Every object linked into it, the
# libraries' too (tools/web/build-libs.sh --threads), is compiled with -pthread. 0 is the
# one-thread build, for a page that is not cross-origin isolated (no SharedArrayBuffer).
set(QUILLMERE_WEB_THREADS 0 CACHE STRING "Band threads of the threaded web build (0: the one-thread build)")
if(QUILLMERE_WEB_THREADS GREATER 0)
  add_compile_options(-pthread)
  add_link_options(-pthread)
  add_compile_definitions(QUILLMERE_BAND_THREADS=${QUILLMERE_WEB_THREADS})
endif()

# Exceptions are off by default in emscripten; the game reports failures with them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# WebAssembly's vector instructions: the compiler turns the drawing's pixel loops into them,
# which halves a busy frame drawn in software (the page refuses a browser without them).
add_compile_options(-msimd128)
add_link_options(-msimd128)
