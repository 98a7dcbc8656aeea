#!/usr/bin/env python3
"""A table printed by the browser build of a tool against the one its desktop build prints:
the case mapping (every code point the game's text functions change) and the software
blitters' pixels (a hash per case); the tables must be identical."""
import subprocess
import sys
from pathlib import Path


def main():
    native, web = sys.argv[1], Path(sys.argv[2])
    # No web build at all is a skip (./test builds it first); a web build without the table
    # is a fault of that build.
    tree = web.parents[3]
    if not tree.exists():
        print(f"the web version is not built in {tree}: run tools/web/build.sh (./test does it first)")
        return 77
    if not web.exists():
        print(f"{web} is missing from the web build: build it again (tools/web/build.sh)")
        return 1
    want = subprocess.run([native], capture_output=True, text=True, check=True).stdout
    # node 18 and later fetch on their own unless told not to, which emscripten's loader trips on.
    got = subprocess.run(["node", "--no-experimental-fetch", str(web)], capture_output=True, text=True,
                         check=True).stdout
    if want == got:
        print(want.splitlines()[-1], "- the same in both builds")
        return 0
    wl, gl = want.splitlines(), got.splitlines()
    shown = 0
    for i in range(max(len(wl), len(gl))):
        a = wl[i] if i < len(wl) else "(nothing)"
        b = gl[i] if i < len(gl) else "(nothing)"
        if a != b:
            print(f"line {i + 1}: desktop {a!r}, browser {b!r}")
            shown += 1
            if shown == 20:
                break
    print(f"the tables differ ({len(wl)} desktop lines, {len(gl)} browser lines)")
    return 1


if __name__ == "__main__":
    sys.exit(main())
