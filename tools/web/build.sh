#!/usr/bin/env bash
# Builds the browser version into build/web/: installs what it needs, builds the libraries
# (tools/web/build-libs.sh, cached outside the work tree), then the game with emscripten,
# twice: the threaded build (build/web/threads/, for a cross-origin isolated page, whose
# busy frames are drawn on several threads) and the one-thread build for any other page.
# The page's loader picks one. QUILLMERE_JOBS sets the number of build jobs.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
. tools/setup/stages.sh
. tools/setup/packages.sh
quillmere_jobs >/dev/null

tools/web/build-libs.sh --threads
tools/web/build-libs.sh
. tools/web/emscripten-env.sh

site=$root/build/web
# Band threads besides the page's own: a busy frame on up to eight, as on the desktop.
threads=7
dir=build/web-cmake-threads
quillmere_stage "configuring $dir" "$dir/logs/configure.log" \
    emcmake cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    "-DQUILLMERE_WEB_LIBS=$QUILLMERE_WEB_CACHE/libs-threads.cmake" "-DQUILLMERE_WEB_SITE=$site/threads" \
    "-DQUILLMERE_WEB_THREADS=$threads"
quillmere_build "building the web version's threaded build" "$dir" "$dir/logs/build.log"

dir=build/web-cmake
quillmere_stage "configuring $dir" "$dir/logs/configure.log" \
    emcmake cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    "-DQUILLMERE_WEB_LIBS=$QUILLMERE_WEB_CACHE/libs.cmake" "-DQUILLMERE_WEB_SITE=$site"
quillmere_build "building the web version" "$dir" "$dir/logs/build.log"
# Finished again here: the version and the sizes count the threaded build's files, which
# may have changed without the one-thread build's.
quillmere_stage "finishing the site" "$dir/logs/site.log" \
    python3 tools/web/site.py finish --assets "$root/assets" --site "$site"
echo "==> the web version is in build/web"
