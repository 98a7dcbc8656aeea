#!/usr/bin/env bash
# Rebuilds assets/fonts/Nunito-ExtraBold.ttf: SDL_ttf has no fallback font, so the game's one
# font file must carry Latin, Latin Extended (ẞ, Ÿ) and Cyrillic. The npm package ships them
# as separate subsets; fonttools merges them into one TrueType file.
# Needs: npm, and Debian's python3-fonttools.
set -euo pipefail
cd "$(dirname "$0")/../.."
version=5.3.1
out=assets/fonts
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$work" && npm pack --silent "@fontsource/nunito@$version" >/dev/null && tar xzf fontsource-nunito-*.tgz)
files="$work/package/files"

/usr/bin/python3 - "$files" "$out/Nunito-ExtraBold.ttf" <<'PY'
import sys
from fontTools.ttLib import TTFont
from fontTools.merge import Merger, Options

files, target = sys.argv[1], sys.argv[2]
parts = []
stamp = None
for subset in ("latin", "latin-ext", "cyrillic"):
    font = TTFont(f"{files}/nunito-{subset}-800-normal.woff")
    stamp = stamp or font["head"].created
    font.flavor = None  # plain TrueType; the merger reads .ttf
    if "STAT" in font:
        del font["STAT"]  # the merger cannot merge it, and SDL_ttf does not read it
    path = f"{files}/{subset}.ttf"
    font.save(path)
    parts.append(path)

merged = Merger(options=Options(drop_tables=["STAT"])).merge(parts)
merged.recalcTimestamp = False  # the same inputs give the same file
merged["head"].created = merged["head"].modified = stamp
merged.save(target)

cmap = TTFont(target).getBestCmap()
must = "ÀÂÄÇÉÈÊËÎÏÔÖÙÛÜŸẞßÑÁÍÓÚ¿¡ÃÕàâäçéèêëîïôöùûüÿñáíóúãõЁЙёй€«»—–…’"
must += "".join(chr(c) for c in range(0x410, 0x450))
missing = [c for c in must if ord(c) not in cmap]
if missing:
    sys.exit("the merged font lacks: " + "".join(missing))
print(f"wrote {target}: {len(cmap)} characters")
PY
cp "$work/package/LICENSE" "$out/Nunito-OFL.txt"
