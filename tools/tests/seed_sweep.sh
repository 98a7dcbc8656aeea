#!/usr/bin/env bash
# Runs the test executables once per seed, the seed given to every test through
# QUILLMERE_TEST_SEED (the test environment seeds the game's random generator with it), and
# reports each seed under which a test failed, with the line to repeat it.
#
#   tools/tests/seed_sweep.sh [--build DIR] [--seeds N] [--from S] [--jobs J] [--shuffle]
#                             [--filter GTEST_FILTER] [EXECUTABLE_NAME...]
#
# Paths are from the checkout's top folder. By default: build/dev, seeds 1..100, every test executable but the screenshot ones (their
# pictures are drawn from fixed seeds of their own), QUILLMERE_JOBS or 4 at a time.
# --shuffle also runs each seed's cases in a random order (GoogleTest's, seeded with the
# same number). Exits 1 when any run failed. Not part of ./test: a hundred seeds take minutes.
set -euo pipefail

build=build/dev seeds=100 from=1 jobs=${QUILLMERE_JOBS:-4} shuffle=0 filter='*'
names=()
while [ $# -gt 0 ]; do
    case $1 in
        --build) build=$2; shift 2 ;;
        --seeds) seeds=$2; shift 2 ;;
        --from) from=$2; shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        --shuffle) shuffle=1; shift ;;
        --filter) filter=$2; shift 2 ;;
        -h|--help) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        -*) echo "seed_sweep: unknown option $1 (see --help)" >&2; exit 2 ;;
        *) names+=("$1"); shift ;;
    esac
done
for n in "$seeds" "$from" "$jobs"; do
    [[ $n =~ ^[0-9]+$ ]] || { echo "seed_sweep: '$n' is not a whole number" >&2; exit 2; }
done
cd "$(dirname "$0")/../.."
[ -d "$build/tests" ] || { echo "seed_sweep: no tests in $build (build it first)" >&2; exit 2; }
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

exes=()
if [ ${#names[@]} -eq 0 ]; then
    while IFS= read -r exe; do exes+=("$exe"); done < <(
        find "$build/tests" -type f -executable \( -name 'quillmere_tests_*' -o -name '*_tests*' \) |
            grep -Ev '_(shots|screenshots|look|sdl|textfit)$' | sort)
else
    for n in "${names[@]}"; do
        exe=$(find "$build/tests" -type f -executable -name "$n" | head -n 1)
        [ -n "$exe" ] || { echo "seed_sweep: no test executable named $n in $build/tests" >&2; exit 2; }
        exes+=("$exe")
    done
fi

out=$(mktemp -d "${TMPDIR:-/tmp}/quillmere-seed-sweep-XXXXXX")
trap 'rm -rf "$out"' EXIT
last=$((from + seeds - 1))
echo "==> $seeds seeds ($from..$last) over ${#exes[@]} executables, $jobs at a time"

# One run: an executable under one seed; its failed cases go to a file of their own.
run_one() {
    local exe=$1 seed=$2 args=(--gtest_brief=1 "--gtest_filter=$filter")
    [ "$shuffle" -eq 1 ] && args+=(--gtest_shuffle "--gtest_random_seed=$seed")
    local log="$out/$(basename "$exe").$seed"
    if ! QUILLMERE_TEST_SEED=$seed "$exe" "${args[@]}" >"$log" 2>&1; then
        local shuffled=""
        [ "$shuffle" -eq 1 ] && shuffled=" --gtest_shuffle --gtest_random_seed=$seed"
        grep '^\[  FAILED  \] [^0-9]' "$log" | sed 's/^\[  FAILED  \] //; s/ (.*//; s/, where .*//' | sort -u |
            while IFS= read -r test; do
                # A shuffled run's failure may need the cases before it: repeat the whole run.
                if [ -n "$shuffled" ]; then
                    echo "FAIL  QUILLMERE_TEST_SEED=$seed $exe$shuffled   # $test"
                else
                    echo "FAIL  QUILLMERE_TEST_SEED=$seed $exe --gtest_filter='$test'"
                fi
            done >"$log.failed"
        [ -s "$log.failed" ] || echo "FAIL  QUILLMERE_TEST_SEED=$seed $exe$shuffled: $(tail -n 1 "$log")" >"$log.failed"
    fi
}
export -f run_one
export out filter shuffle

start=$(date +%s)
for exe in "${exes[@]}"; do
    for seed in $(seq "$from" "$last"); do printf '%s %s\n' "$exe" "$seed"; done
done | xargs -P "$jobs" -n 2 bash -c 'run_one "$0" "$1"'
took=$(( $(date +%s) - start ))

# One line per failed case, to repeat it as it failed.
for f in "$out"/*.failed; do
    [ -e "$f" ] || continue
    name=$(basename "$f" .failed)
    seed=${name##*.}
    while IFS= read -r line; do printf '%s\t%s\n' "$seed" "$line"; done <"$f"
done | sort -n -k1,1 | cut -f2-
if ls "$out"/*.failed >/dev/null 2>&1; then
    echo "==> failures under $(ls "$out"/*.failed | sed 's/.*\.\([0-9]*\)\.failed/\1/' | sort -un | wc -l) of $seeds seeds (${took} s)"
    exit 1
fi
echo "==> every test passed under all $seeds seeds (${took} s)"
