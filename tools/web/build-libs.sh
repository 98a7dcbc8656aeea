#!/usr/bin/env bash
# Builds the browser build's libraries with emscripten from Debian's own source packages:
# SDL2, SDL2_image (PNG), FreeType, SDL2_ttf, SDL2_mixer (WAV) and ICU's simple case mapping.
# Each lands in ${XDG_CACHE_HOME:-~/.cache}/quillmere-web/<package>-<version>/ and is reused
# while the installed Debian version and the build recipe stay the same. The source of the
# version installed on this machine is fetched with apt-get source through a deb-src list
# the script writes into a temporary folder (apt's own configuration is left as it was) and
# removes again, also when anything fails.
#
# Writes <cache>/libs.cmake for the game's CMake (QUILLMERE_WEB_CACHE sets the cache folder).
# QUILLMERE_JOBS sets the number of build jobs. Sourced helpers: tools/setup/*.sh.
#
# --threads builds the variant for the game's threaded build instead (compiled with -pthread:
# a module with shared memory needs every object built for it), into <package>-<version>-threads/
# beside the other, and writes <cache>/libs-threads.cmake.
set -euo pipefail
variant=""
case "${1:-}" in
    "") ;;
    --threads) variant=-threads ;;
    *)
        echo "build-libs.sh: unknown option $1 (known: --threads)" >&2
        exit 2
        ;;
esac
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
. tools/setup/stages.sh
. tools/setup/packages.sh
. tools/web/debian-sources.sh

jobs=$(quillmere_jobs)
quillmere_install_packages "${QUILLMERE_WEB_PACKAGES[@]}"
. tools/web/emscripten-env.sh
cache=$QUILLMERE_WEB_CACHE
logs=$cache/logs
mkdir -p "$cache" "$logs"
# One build of the libraries at a time: checkouts share the cache.
exec 9>"$cache/lock"
if ! flock -n 9; then
    echo "==> waiting for another build of the web libraries ($cache)"
    flock 9
fi

# Source package -> the -dev package whose installed version names the source to build.
packages=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype icu)
declare -A dev=([libsdl2]=libsdl2-dev [libsdl2-image]=libsdl2-image-dev [libsdl2-ttf]=libsdl2-ttf-dev
    [libsdl2-mixer]=libsdl2-mixer-dev [freetype]=libfreetype-dev [icu]=libicu-dev)
# The CMake install component of each package (tools/web/libs/CMakeLists.txt).
declare -A component=([libsdl2]=sdl2 [libsdl2-image]=sdl2_image [libsdl2-ttf]=sdl2_ttf
    [libsdl2-mixer]=sdl2_mixer [freetype]=freetype [icu]=icu)

# A change to the recipe rebuilds everything; so does a change to any version, since the
# companions are compiled against SDL2's headers.
recipe=$(cat tools/web/libs/CMakeLists.txt tools/web/build-libs.sh tools/web/emscripten-env.sh |
    sha256sum | cut -c1-12)
declare -A version folder
stamp_text="recipe $recipe${variant}, emscripten $(emcc -dumpversion 2>/dev/null || echo unknown)"
for pkg in "${packages[@]}"; do
    line=$(dpkg-query -W -f '${source:Package} ${source:Version}' "${dev[$pkg]}" 2>/dev/null) || line=""
    if [ "${line%% *}" != "$pkg" ]; then
        echo "!! cannot tell which $pkg source to build: ${dev[$pkg]} is not installed from it" >&2
        exit 1
    fi
    version[$pkg]=${line#* }
    folder[$pkg]=$cache/$pkg-${version[$pkg]}$variant
    stamp_text+=", $pkg ${version[$pkg]}"
done

missing=()
for pkg in "${packages[@]}"; do
    if [ "$(cat "${folder[$pkg]}/built" 2>/dev/null)" != "$stamp_text" ]; then missing+=("$pkg"); fi
done

write_libs_cmake() {
    local out=$cache/libs$variant.cmake
    local sdl="${folder[libsdl2]}/include/SDL2;${folder[libsdl2-image]}/include/SDL2;${folder[libsdl2-ttf]}/include/SDL2;${folder[libsdl2-mixer]}/include/SDL2"
    {
        echo "# Written by tools/web/build-libs.sh: the browser build's libraries."
        echo "set(QUILLMERE_WEB_SDL_INCLUDE \"$sdl\")"
        echo "set(QUILLMERE_WEB_SDL_LIBS \"${folder[libsdl2-mixer]}/lib/libSDL2_mixer.a;${folder[libsdl2-ttf]}/lib/libSDL2_ttf.a;${folder[freetype]}/lib/libfreetype.a;${folder[libsdl2-image]}/lib/libSDL2_image.a;${folder[libsdl2]}/lib/libSDL2.a\")"
        echo "set(QUILLMERE_WEB_ICU_INCLUDE \"${folder[icu]}/include\")"
        echo "set(QUILLMERE_WEB_ICU_LIBS \"${folder[icu]}/lib/libicu_casemap.a\")"
    } >"$out.tmp"
    mv "$out.tmp" "$out"
}

if [ ${#missing[@]} -eq 0 ]; then
    echo "==> the web libraries are built already ($cache)"
    write_libs_cmake
    exit 0
fi

# Fetches and unpacks the sources not unpacked yet. apt reads a deb-src list made from the
# machine's Debian entries, with its lists and downloads in a temporary folder.
sources=$cache/sources
mkdir -p "$sources"
need_fetch=()
for pkg in "${packages[@]}"; do
    [ -f "$sources/$pkg-${version[$pkg]}/.unpacked" ] || need_fetch+=("$pkg")
done

apt_tmp=""
cleanup() { if [ -n "$apt_tmp" ]; then rm -rf "$apt_tmp"; fi; }
trap cleanup EXIT

if [ ${#need_fetch[@]} -gt 0 ]; then
    apt_tmp=$(mktemp -d "${TMPDIR:-/tmp}/quillmere-web-apt.XXXXXX")
    mkdir -p "$apt_tmp/lists/partial" "$apt_tmp/archives/partial" "$apt_tmp/download"
    quillmere_debian_source_entries /etc/apt >"$apt_tmp/sources.list"
    if [ ! -s "$apt_tmp/sources.list" ]; then
        echo "!! no Debian package source is configured in /etc/apt, so the libraries' sources cannot be fetched" >&2
        exit 1
    fi
    apt_opts=(-o "Dir::Etc::SourceList=$apt_tmp/sources.list" -o "Dir::Etc::SourceParts=-"
        -o "Dir::State::Lists=$apt_tmp/lists" -o "Dir::Cache::Archives=$apt_tmp/archives"
        -o "Dir::State::Status=/var/lib/dpkg/status" -o "APT::Sandbox::User=$(id -un)"
        -o "Debug::NoLocking=1")
    quillmere_stage "reading Debian's source package lists" "$logs/apt-update.log" \
        apt-get "${apt_opts[@]}" update
    wanted=()
    for pkg in "${need_fetch[@]}"; do wanted+=("$pkg=${version[$pkg]}"); done
    quillmere_stage "fetching Debian sources: ${need_fetch[*]}" "$logs/apt-source.log" \
        bash -c 'cd "$1" && shift && apt-get "$@"' _ "$apt_tmp/download" "${apt_opts[@]}" \
        source --download-only "${wanted[@]}"
    for pkg in "${need_fetch[@]}"; do
        dsc=$(ls "$apt_tmp/download/${pkg}_"*.dsc 2>/dev/null | head -n 1)
        if [ -z "$dsc" ]; then
            echo "!! apt-get source fetched no $pkg ${version[$pkg]} (see $logs/apt-source.log)" >&2
            exit 1
        fi
        rm -rf "$sources/$pkg-${version[$pkg]}"
        quillmere_stage "unpacking $pkg ${version[$pkg]}" "$logs/unpack-$pkg.log" \
            dpkg-source --no-check -x "$dsc" "$sources/$pkg-${version[$pkg]}"
        touch "$sources/$pkg-${version[$pkg]}/.unpacked"
    done
    rm -rf "$apt_tmp"
    apt_tmp=""
fi

# One CMake tree builds them all, in parallel.
tree=$cache/build$variant-$recipe
quillmere_stage "configuring the web libraries" "$logs/configure.log" \
    emcmake cmake -S tools/web/libs -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    "-DSDL2_SRC=$sources/libsdl2-${version[libsdl2]}" \
    "-DSDL2_IMAGE_SRC=$sources/libsdl2-image-${version[libsdl2-image]}" \
    "-DSDL2_TTF_SRC=$sources/libsdl2-ttf-${version[libsdl2-ttf]}" \
    "-DSDL2_MIXER_SRC=$sources/libsdl2-mixer-${version[libsdl2-mixer]}" \
    "-DFREETYPE_SRC=$sources/freetype-${version[freetype]}" \
    "-DICU_SRC=$sources/icu-${version[icu]}" "-DQUILLMERE_WEB_THREADS=$([ -n "$variant" ] && echo ON || echo OFF)"
quillmere_build "building the web libraries: ${missing[*]}" "$tree" "$logs/build.log"
for pkg in "${missing[@]}"; do
    rm -rf "${folder[$pkg]}"
    quillmere_stage "installing $pkg into ${folder[$pkg]}" "$logs/install-$pkg.log" \
        cmake --install "$tree" --component "${component[$pkg]}" --prefix "${folder[$pkg]}"
    echo "$stamp_text" >"${folder[$pkg]}/built"
done
write_libs_cmake

# What an older recipe or version left behind is of no more use; the other variant of the
# same recipe and versions is.
for old in "$cache"/build-* "$cache"/build-threads-*; do
    [ -e "$old" ] || continue
    [ "$old" = "$cache/build-$recipe" ] || [ "$old" = "$cache/build-threads-$recipe" ] || rm -rf "$old"
done
for pkg in "${packages[@]}"; do
    for old in "$cache/$pkg-"* "$sources/$pkg-"*; do
        [ -e "$old" ] || continue
        name=${old##*/}
        # "libsdl2-" also starts its companions' folders: only a version follows the name.
        [[ $name =~ ^$pkg-[0-9] ]] || continue
        name=${name#"$pkg-"}
        [ "${name%-threads}" = "${version[$pkg]}" ] || rm -rf "$old"
    done
done
