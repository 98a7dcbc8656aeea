#!/usr/bin/env python3
"""Writes every level's master word file and pictures from things.tsv.

things.tsv holds one thing per line: the picture's source, its name in the seven languages
(en fr ru sp pt ge it) and its level. The source is a file name of fluentui-emoji's "modern"
pictures, or "openmoji:HEXCODE" for one of openmoji's colour pictures. Within a level the
things keep the order of the file; that order is the word order.

  build_levels.py --packages DIR [--levels assets/levels] [--text-only] [--jobs N]

DIR is the folder holding node_modules/fluentui-emoji and node_modules/openmoji (see
fetch_packages.sh). Afterwards run quillmere-wordlists to write the seven word lists.
"""
import argparse
import collections
import concurrent.futures
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
KEYS = ["e:", "f:", "r:", "s:", "p:", "g:", "i:"]
WORDS_PER_LEVEL = [20 if n % 3 == 2 else 10 for n in range(50)]
SIZE = 512  # crisp when the photo zoom enlarges a picture to 800 design units


def fail(message):
    sys.exit(f"build_levels: {message}")


def read_things(path):
    levels = collections.defaultdict(list)
    with open(path, encoding="utf-8") as f:
        header = f.readline().rstrip("\n").split("\t")
        if header[:9] != ["source", "en", "fr", "ru", "sp", "pt", "ge", "it", "level"]:
            fail(f"{path}: unexpected header {header}")
        for number, line in enumerate(f, start=2):
            line = line.rstrip("\n")
            if not line:
                continue
            cells = line.split("\t")
            if len(cells) != 9:
                fail(f"{path}:{number}: expected 9 columns, found {len(cells)}")
            source, words, level = cells[0], cells[1:8], cells[8]
            for word in words:
                if word != word.strip() or not word or "," in word or ":" in word:
                    fail(f"{path}:{number}: bad word {word!r}")
                if unicodedata.normalize("NFC", word) != word:
                    fail(f"{path}:{number}: {word!r} is not precomposed (NFC)")
                if "ß" in word:
                    fail(f"{path}:{number}: {word!r} holds ß, which has no simple upper case")
            levels[int(level)].append((source, words))
    for n, count in enumerate(WORDS_PER_LEVEL):
        if len(levels[n]) != count:
            fail(f"level {n} has {len(levels[n])} things, it needs {count}")
    return levels


def picture_source(packages, source):
    if source.startswith("openmoji:"):
        return os.path.join(packages, "node_modules/openmoji/color/svg", source.split(":", 1)[1] + ".svg")
    return os.path.join(packages, "node_modules/fluentui-emoji/icons/modern", source + ".svg")


def slug(english):
    """The picture's file name after its index: the English word in plain ASCII, accents folded
    (piñata -> pinata), so names survive every file system and archive unchanged."""
    folded = "".join(c for c in unicodedata.normalize("NFKD", english.lower()) if not unicodedata.combining(c))
    name = re.sub(r"[^a-z0-9]+", "-", folded).strip("-")
    if not name:
        fail(f"{english!r} gives no file name")
    return name


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


def rasterise(svg, png):
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "raw.png")
        subprocess.run(["rsvg-convert", "-w", str(SIZE), "-h", str(SIZE), "-a", "-o", raw, svg], check=True)
        width, height = png_size(raw)
        if (width, height) != (SIZE, SIZE):
            # Centred on a square page, so every tile shows its picture the same way.
            subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height),
                            "--page-width", str(SIZE), "--page-height", str(SIZE),
                            "--left", str((SIZE - width) // 2), "--top", str((SIZE - height) // 2),
                            "-o", raw, svg], check=True)
        subprocess.run(["pngquant", "--force", "--quality", "70-95", "--speed", "1", "--strip",
                        "--output", png, raw], check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--things", default=os.path.join(HERE, "things.tsv"))
    parser.add_argument("--levels", default=os.path.join(HERE, "../../assets/levels"))
    parser.add_argument("--packages", help="folder holding node_modules with the picture packages")
    parser.add_argument("--text-only", action="store_true", help="write the master word files only")
    parser.add_argument("--cache", default=os.path.join(tempfile.gettempdir(), "quillmere-picture-cache"),
                        help="folder keeping rasterised pictures between runs")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2, help="pictures made at once")
    args = parser.parse_args()
    if not args.text_only and not args.packages:
        fail("--packages DIR is needed to make the pictures (or --text-only)")

    levels = read_things(args.things)
    jobs = []
    for n in range(len(WORDS_PER_LEVEL)):
        text = os.path.join(args.levels, f"level_{n}", "text")
        os.makedirs(text, exist_ok=True)
        with open(os.path.join(text, "words.txt"), "w", encoding="utf-8") as out:
            for index, (source, words) in enumerate(levels[n]):
                out.write(f"# {index:02d}\n")
                out.writelines(f"{key}{word}\n" for key, word in zip(KEYS, words))
        if args.text_only:
            continue
        image = os.path.join(args.levels, f"level_{n}", "image")
        shutil.rmtree(image, ignore_errors=True)
        os.makedirs(image)
        for index, (source, words) in enumerate(levels[n]):
            svg = picture_source(args.packages, source)
            if not os.path.exists(svg):
                fail(f"level {n}: no picture {svg}")
            jobs.append((svg, os.path.join(image, f"{index:02d}-{slug(words[0])}.png")))

    os.makedirs(args.cache, exist_ok=True)

    def make(job):
        svg, png = job
        cached = os.path.join(args.cache, f"{SIZE}-" + os.path.basename(svg).replace(".svg", ".png"))
        if not os.path.exists(cached) or os.path.getmtime(cached) < os.path.getmtime(svg):
            rasterise(svg, cached + ".tmp")
            os.replace(cached + ".tmp", cached)
        shutil.copyfile(cached, png)

    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        list(pool.map(make, jobs))
    if not args.text_only:
        update_licences(os.path.join(args.levels, "..", "LICENSES.md"), jobs)
    print(f"wrote {len(levels)} master word files and {len(jobs)} pictures")


def update_licences(path, jobs):
    """Keeps the list of openmoji pictures in LICENSES.md (CC BY-SA asks for their attribution)."""
    files = [os.path.relpath(png, os.path.dirname(path)) for svg, png in jobs if "/openmoji/" in svg]
    row = ("| " + ", ".join(f"`{f}`" for f in files) + " | the colour pictures of OpenMoji, the open-source"
           " emoji and icon project (https://openmoji.org/), from the npm package `openmoji` 17.0.0, rasterised"
           " the same way | CC BY-SA 4.0 (https://creativecommons.org/licenses/by-sa/4.0/),"
           " `levels/LICENSE-openmoji.txt` |")
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for i, line in enumerate(lines):
        if line.startswith("| `levels/level_") and "OpenMoji" in line:
            lines[i] = row
            break
    else:
        fail(f"{path} has no row for the OpenMoji pictures")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()
