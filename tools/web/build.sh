#!/usr/bin/env bash
# Builds the browser version into build/web/: installs what it needs, builds the libraries
# (tools/web/build-libs.sh, cached outside the work tree), then the game with emscripten.
# QUILLMERE_JOBS sets the number of build jobs.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
. tools/setup/stages.sh
. tools/setup/packages.sh
quillmere_jobs >/dev/null

tools/web/build-libs.sh
. tools/web/emscripten-env.sh
libs_out=$QUILLMERE_WEB_CACHE/libs.cmake

dir=build/web-cmake
site=$root/build/web
quillmere_stage "configuring $dir" "$dir/logs/configure.log" \
    emcmake cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    "-DQUILLMERE_WEB_LIBS=$libs_out" "-DQUILLMERE_WEB_SITE=$site"
quillmere_build "building the web version" "$dir" "$dir/logs/build.log"
echo "==> the web version is in build/web"
