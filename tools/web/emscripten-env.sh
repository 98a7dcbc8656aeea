# The environment emcc needs, and where the web libraries are cached (outside the work
# tree, shared by every checkout); sourced by the web build scripts.
export QUILLMERE_WEB_CACHE=${QUILLMERE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quillmere-web}
# emcc runs its JavaScript parts with the node on the PATH, and finds the modules it needs
# (acorn) only in Debian's own folder of node modules when that node is not Debian's.
if [ -d /usr/share/nodejs ]; then
    export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
fi
if ! command -v emcc >/dev/null 2>&1; then
    echo "!! emcc is missing: the emscripten package did not install" >&2
    return 1
fi
