#!/usr/bin/env bash
# Builds the Debian package quillmere_<version>_<arch>.deb into OUT_DIR (default build/deb):
# a release build for the prefix /usr with Debian's own hardening flags, then cpack.
# QUILLMERE_JOBS sets the number of build jobs.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$(realpath -m "${1:-$root/build/deb}")
cd "$root"
. tools/setup/stages.sh
. tools/setup/packages.sh
quillmere_jobs >/dev/null
quillmere_install_packages "${QUILLMERE_BUILD_PACKAGES[@]}" dpkg-dev
dir=$out/build
# Every hardening flag Debian has, bindnow included.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
quillmere_stage "configuring $dir" "$dir/logs/configure.log" \
    env CFLAGS="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
        CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
        LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" \
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DQUILLMERE_GAME_BINDIR=games \
        -DQUILLMERE_TESTS=OFF -DQUILLMERE_BENCH=OFF
quillmere_build "building the game and its tools" "$dir" "$dir/logs/build.log"
quillmere_stage "packaging" "$dir/logs/cpack.log" \
    cpack -G DEB -B "$out" --config "$dir/CPackConfig.cmake"
rm -rf "$out/_CPack_Packages"
ls "$out"/quillmere_*.deb
