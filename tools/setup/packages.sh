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
