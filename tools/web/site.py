#!/usr/bin/env python3
"""Puts the web build's files in place, around the emscripten link.

  site.py stage --assets ASSETS --out STAGE
      Before the link: STAGE gets every asset the first screen may need (font, sounds, ui,
      the levels' word lists) and pictures.txt, the list of every level picture. The file
      package made from STAGE is what the page loads at start; the level pictures stay
      out of it and are fetched when their level opens.

  site.py finish --assets ASSETS --site SITE
      After the link and the page's files are in SITE: copies the level pictures to
      SITE/assets/levels/..., writes a .gz beside every file worth compressing, site.json
      (the sizes the page's progress bar counts, and the build's version) and stamps the
      version into the service worker, so that a new build replaces the old cache.
"""
import argparse
import gzip
import hashlib
import json
import os
import re
import shutil
import sys

GAME_FILES = ("quillmere.js", "quillmere.wasm", "quillmere.data")
THREADED = "threads"  # the threaded build's folder in the site
PICTURE_EXTS = (".png", ".jpg", ".jpeg")
# Worth compressing; pictures and sounds are compressed already or gain little.
COMPRESSED_EXTS = (".html", ".js", ".css", ".json", ".webmanifest", ".wasm", ".data", ".svg", ".txt")


def is_level_picture(rel):
    parts = rel.split("/")
    return (len(parts) == 4 and parts[0] == "levels" and parts[1].startswith("level_") and parts[2] == "image"
            and parts[3].lower().endswith(PICTURE_EXTS))


def asset_files(assets):
    """Every file below ASSETS, as paths relative to it with "/", in byte order."""
    out = []
    for folder, dirs, files in os.walk(assets):
        dirs.sort()
        for name in files:
            out.append(os.path.relpath(os.path.join(folder, name), assets).replace(os.sep, "/"))
    return sorted(out)


def copy_if_changed(src, dst):
    if os.path.exists(dst):
        a, b = os.stat(src), os.stat(dst)
        if a.st_size == b.st_size and int(a.st_mtime) <= int(b.st_mtime):
            return False
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    shutil.copy2(src, dst)
    return True


def write_if_changed(path, data):
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def stage(assets, out):
    files = asset_files(assets)
    pictures = [rel for rel in files if is_level_picture(rel)]
    kept = set()
    for rel in files:
        if rel in pictures:
            continue
        copy_if_changed(os.path.join(assets, rel), os.path.join(out, rel))
        kept.add(rel)
    kept.add("pictures.txt")
    write_if_changed(os.path.join(out, "pictures.txt"), "".join(p + "\n" for p in pictures).encode())
    # What an earlier stage held that the assets no longer have.
    for rel in asset_files(out):
        if rel not in kept:
            os.remove(os.path.join(out, rel))
    print("staged %d files for the file package, %d level pictures left to fetch" % (len(kept), len(pictures)))


def compress(path):
    """path.gz beside the file, rebuilt only when the file is newer."""
    gz = path + ".gz"
    if os.path.exists(gz) and os.stat(gz).st_mtime >= os.stat(path).st_mtime:
        return
    with open(path, "rb") as f:
        data = f.read()
    packed = gzip.compress(data, compresslevel=9, mtime=0)
    if len(packed) >= len(data):
        if os.path.exists(gz):
            os.remove(gz)
        return
    with open(gz + ".tmp", "wb") as f:
        f.write(packed)
    os.replace(gz + ".tmp", gz)


def finish(assets, site):
    for rel in asset_files(assets):
        if is_level_picture(rel):
            copy_if_changed(os.path.join(assets, rel), os.path.join(site, "assets", rel))

    sizes = {}
    version = hashlib.sha256()
    for name in GAME_FILES:
        path = os.path.join(site, name)
        if not os.path.isfile(path):
            sys.exit("site.py: %s is missing: link the game first" % path)
        sizes[name] = os.path.getsize(path)
    # The threaded build, when there is one (the page loads it where it is isolated).
    for name in GAME_FILES + ("quillmere.worker.js",):
        path = os.path.join(site, THREADED, name)
        if os.path.isfile(path):
            sizes[THREADED + "/" + name] = os.path.getsize(path)
    for rel in sorted(asset_files(site)):
        if rel.endswith(".gz") or rel in ("site.json", "sw.js") or rel.startswith("assets/"):
            continue
        with open(os.path.join(site, rel), "rb") as f:
            version.update(rel.encode() + b"\0" + hashlib.sha256(f.read()).digest())
    # Pictures change the version too: a picture replaced must not be served from an old cache.
    for rel in asset_files(assets):
        if is_level_picture(rel):
            st = os.stat(os.path.join(assets, rel))
            version.update(("%s %d" % (rel, st.st_size)).encode())
    stamp = version.hexdigest()[:16]

    write_if_changed(os.path.join(site, "site.json"),
                     (json.dumps({"version": stamp, "sizes": sizes}, indent=1, sort_keys=True) + "\n").encode())
    sw = os.path.join(site, "sw.js")
    if os.path.isfile(sw):
        with open(sw, encoding="utf-8") as f:
            text = f.read()
        # The copy from the page's folder holds the placeholder; one stamped before, a version.
        write_if_changed(sw, re.sub(r'var VERSION = "[^"]*";', 'var VERSION = "%s";' % stamp, text, count=1).encode())

    for rel in asset_files(site):
        path = os.path.join(site, rel)
        if rel.endswith(".gz"):
            if not os.path.exists(path[:-3]):
                os.remove(path)  # its file is gone
            continue
        if rel.lower().endswith(COMPRESSED_EXTS):
            compress(path)
    print("site %s: version %s" % (site, stamp))


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="step", required=True)
    s = sub.add_parser("stage")
    s.add_argument("--assets", required=True)
    s.add_argument("--out", required=True)
    f = sub.add_parser("finish")
    f.add_argument("--assets", required=True)
    f.add_argument("--site", required=True)
    args = parser.parse_args(argv)
    if not os.path.isdir(os.path.join(args.assets, "levels")):
        parser.error("%s is not the game's assets folder (it has no levels folder)" % args.assets)
    if args.step == "stage":
        stage(args.assets, args.out)
    else:
        finish(args.assets, args.site)


if __name__ == "__main__":
    main()
