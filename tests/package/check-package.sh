#!/usr/bin/env bash
# Builds the Debian package into a scratch folder and checks it as a distribution would:
# desktop-file-validate on the menu entry, appstreamcli on the software-centre entry, lintian
# on the package, man on each manual page; then plays the packaged game headless from an
# unrelated folder. A check whose tool is missing is skipped with a message.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/quillmere-package.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
have() {
    command -v "$1" >/dev/null 2>&1 && return 0
    echo "SKIPPED: $1 is not installed, so its check does not run"
    return 1
}

"$root/tools/package/make-deb.sh" "$scratch/out" || { echo "FAILED: the package did not build"; exit 1; }
deb=$(ls "$scratch"/out/quillmere_*_*.deb)
echo "built $(basename "$deb") ($(du -k "$deb" | cut -f1) KiB)"
tree=$scratch/tree
dpkg-deb -x "$deb" "$tree"

# Everything a desktop and a package manager look for is where they look.
for path in usr/games/quillmere usr/bin/quillmere-save usr/bin/quillmere-wordlists \
    usr/share/applications/com.brenholt.quillmere.desktop \
    usr/share/metainfo/com.brenholt.quillmere.metainfo.xml \
    usr/share/icons/hicolor/256x256/apps/quillmere.png usr/share/icons/hicolor/scalable/apps/quillmere.svg \
    usr/share/man/man6/quillmere.6.gz usr/share/man/man1/quillmere-save.1.gz \
    usr/share/man/man1/quillmere-wordlists.1.gz usr/share/doc/quillmere/copyright \
    usr/share/doc/quillmere/changelog.gz usr/share/quillmere/assets/fonts/Nunito-ExtraBold.ttf \
    usr/share/quillmere/assets/levels/level_49/text/en.txt; do
    [ -e "$tree/$path" ] || fail "the package lacks /$path"
done
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libicu; do
    [[ $depends == *"$lib"* ]] || fail "Depends does not name $lib: $depends"
done

if have desktop-file-validate; then
    out=$(desktop-file-validate "$tree/usr/share/applications/com.brenholt.quillmere.desktop" 2>&1) ||
        fail "desktop-file-validate: $out"
    [ -z "$out" ] || fail "desktop-file-validate has remarks: $out"
fi
if have appstreamcli; then
    appstreamcli validate --no-net --strict "$tree/usr/share/metainfo/com.brenholt.quillmere.metainfo.xml" ||
        fail "appstreamcli validate"
fi
if have lintian; then
    # The one warning kept is explained in the README; anything else fails.
    lintian --fail-on error,warning --suppress-tags package-section-games-but-has-usr-bin "$deb" ||
        fail "lintian"
fi
if have man; then
    for page in "$tree"/usr/share/man/man*/*.gz; do
        out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || fail "man -l $page"
        [ -z "$out" ] || fail "man warns about $(basename "$page"): $out"
    done
fi

# The packaged game finds its packaged assets when started from anywhere.
mkdir -p "$scratch/elsewhere"
(cd "$scratch/elsewhere" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
    "$tree/usr/games/quillmere" --headless --autoplay --data-dir "$scratch/data" --assets "$tree/usr/share/quillmere/assets" \
    >"$scratch/autoplay.log" 2>&1) || { cat "$scratch/autoplay.log"; fail "the packaged game's autoplay"; }
(cd "$scratch/elsewhere" && "$tree/usr/games/quillmere" --headless --frames 2 --data-dir "$scratch/data2" \
    >"$scratch/found.log" 2>&1) || { cat "$scratch/found.log"; fail "the packaged game does not find its own assets"; }

[ "$failures" -eq 0 ] || { echo "$failures package checks failed"; exit 1; }
echo "the package passes every check that could run"
