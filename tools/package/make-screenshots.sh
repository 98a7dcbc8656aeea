#!/usr/bin/env bash
# Draws the software-centre screenshots offscreen into packaging/screenshots/: the language
# screen, the level list of a player some levels in, and a board being spelt. Run ./play
# first (it builds the game and quillmere-save); look at the pictures before committing them.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
game=${QUILLMERE_GAME:-$root/build/play/app/quillmere}
save_tool=${QUILLMERE_SAVE_TOOL:-$root/build/play/tools/save/quillmere-save}
out=$root/packaging/screenshots
scratch=$(mktemp -d "${TMPDIR:-/tmp}/quillmere-shots.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
mkdir -p "$out"

# A player with English chosen, LEVELS levels done and the rate window already answered.
player() {
    local folder=$1 levels=$2
    mkdir -p "$folder"
    "$save_tool" fresh "$scratch/fresh.brenholt"
    "$save_tool" dump "$scratch/fresh.brenholt" | python3 -c '
import json, sys
record = json.load(sys.stdin)
record.update(languageCount=0, rate=True, coins=640)
record["progress_ended_levels"][0] = int(sys.argv[1])
json.dump(record, sys.stdout)' "$levels" >"$scratch/player.json"
    "$save_tool" write "$scratch/player.json" "$folder/quillmere.brenholt"
}

# shot NAME DATA_DIR game-arguments...: a stopped autoplay exits 1, so the picture itself
# is the proof that the run worked.
shot() {
    local name=$1 folder=$2
    shift 2
    rm -f "$out/$name.png"
    "$game" --headless --seed 7 --no-ads --data-dir "$folder" --screenshot "$out/$name.png" "$@" \
        >"$scratch/$name.log" 2>&1 || true
    [ -s "$out/$name.png" ] || { cat "$scratch/$name.log"; exit 1; }
    echo "$out/$name.png"
}

shot languages "$scratch/new" --screen 0 --frames 90
player "$scratch/levels" 4
shot levels "$scratch/levels" --screen 1 --frames 90
# Autoplay spells its way through the levels; at this frame it is half-way into a word.
player "$scratch/board" 4
shot board "$scratch/board" --autoplay --frames "${QUILLMERE_BOARD_FRAME:-200}"
