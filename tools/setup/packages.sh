# Installs the Debian packages this project needs when some are missing; sourced by ./test
# and ./play after tools/setup/stages.sh. Uses sudo when not root.
quillmere_install_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    export DEBIAN_FRONTEND=noninteractive
    # The package lists may be stale on a fresh machine; an update that fails (offline) still
    # lets the install try what the lists know.
    local log=${QUILLMERE_SETUP_LOG:-build/setup/apt.log}
    mkdir -p "$(dirname "$log")"
    echo "==> updating Debian's package lists"
    $sudo apt-get update -qq >"$log" 2>&1 || true
    quillmere_stage "installing Debian packages: ${missing[*]}" "$log.install" \
        $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

QUILLMERE_BUILD_PACKAGES=(build-essential cmake ninja-build pkg-config libicu-dev nlohmann-json3-dev
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev)
QUILLMERE_TEST_PACKAGES=(googletest libgtest-dev libgmock-dev libbenchmark-dev clang desktop-file-utils
    libclang-rt-14-dev dpkg-dev lintian appstream man-db)
# The browser build: the compiler, the tools that unpack Debian's sources, and the -dev
# packages whose installed versions name the library sources to build.
QUILLMERE_WEB_PACKAGES=(emscripten dpkg-dev xz-utils cmake ninja-build python3 libsdl2-dev libsdl2-image-dev
    libsdl2-ttf-dev libsdl2-mixer-dev libfreetype-dev libicu-dev)
# The browser test: Debian's chromium, node and npm. Each is installed only when its command
# is missing, so a node from elsewhere (which brings its own npm) stays as it is.
QUILLMERE_BROWSER_TEST_COMMANDS=(chromium:chromium node:nodejs npm:npm)
# puppeteer-core drives that chromium; it is installed from npm into the web cache, outside
# the work tree, and never downloads a browser of its own.
QUILLMERE_PUPPETEER_VERSION=24.43.1
quillmere_install_browser_test() {
    local entry need=()
    for entry in "${QUILLMERE_BROWSER_TEST_COMMANDS[@]}"; do
        command -v "${entry%%:*}" >/dev/null 2>&1 || need+=("${entry#*:}")
    done
    [ ${#need[@]} -eq 0 ] || quillmere_install_packages "${need[@]}"
    local cache=${QUILLMERE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quillmere-web}/node
    local have
    have=$(node -p "require('$cache/node_modules/puppeteer-core/package.json').version" 2>/dev/null || true)
    [ "$have" = "$QUILLMERE_PUPPETEER_VERSION" ] && return 0
    mkdir -p "$cache"
    quillmere_stage "installing puppeteer-core $QUILLMERE_PUPPETEER_VERSION with npm" "$cache/npm.log" \
        env PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --no-save --prefix "$cache" \
        "puppeteer-core@$QUILLMERE_PUPPETEER_VERSION"
}
