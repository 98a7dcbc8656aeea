#!/usr/bin/env bash
# Runs play_test.js against the built site with the puppeteer-core that ./test installs in
# the web cache (tools/setup/packages.sh, quillmere_install_browser_test).
#   run_play_test.sh SITE CHROMIUM TWIN SAVE_TOOL OUT
set -euo pipefail
site=$1 chromium=$2 twin=$3 save_tool=$4 out=$5
if [ ! -f "$site/index.html" ] || [ ! -f "$site/site.json" ]; then
    echo "the web version is not built in $site: run tools/web/build.sh (./test does it first)" >&2
    exit 77
fi
cache=${QUILLMERE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quillmere-web}/node/node_modules
if [ ! -d "$cache/puppeteer-core" ]; then
    echo "puppeteer-core is not installed in $cache: ./test installs it" \
         "(. tools/setup/stages.sh; . tools/setup/packages.sh; quillmere_install_browser_test)" >&2
    exit 77
fi
rm -rf "$out"
export NODE_PATH=$cache
exec node "$(dirname "$0")/play_test.js" --site "$site" --chromium "$chromium" --twin "$twin" \
    --save-tool "$save_tool" --out "$out"
