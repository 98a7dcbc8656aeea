# What ./play and ./test show while they work: one line per stage, a build's progress as a
# percentage, and when a stage fails the tail of its log and the log's path. A stage that
# succeeds says nothing more than its line. Sourced by both scripts.

# How many build jobs: QUILLMERE_JOBS when set, else every core there is.
quillmere_jobs() {
    local jobs=${QUILLMERE_JOBS:-}
    if [ -z "$jobs" ]; then
        nproc 2>/dev/null || echo 2
        return 0
    fi
    if ! [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
        echo "QUILLMERE_JOBS must be a whole number of build jobs, 1 or more (it is \"$jobs\")" >&2
        return 1
    fi
    echo "$jobs"
}

# Prints the last lines of a failed stage's log and where the whole log is.
quillmere_show_failure() {
    local what=$1 log=$2
    echo "!! $what failed; the last lines of its log:" >&2
    tail -n "${QUILLMERE_LOG_TAIL:-40}" "$log" | sed 's/^/   | /' >&2
    echo "!! whole log: $log" >&2
}

# quillmere_stage "what" LOG command...: runs the command with its output in LOG.
quillmere_stage() {
    local what=$1 log=$2
    shift 2
    mkdir -p "$(dirname "$log")"
    echo "==> $what"
    if ! "$@" >"$log" 2>&1; then
        quillmere_show_failure "$what" "$log"
        return 1
    fi
}

# Reads a ninja build's output: keeps every line in the log and shows how far it is, as one
# line that counts up on a terminal, or a line at every quarter otherwise (CI logs).
quillmere_progress() {
    local log=$1 tty=$2 shown=-1 line
    while IFS= read -r line; do
        printf '%s\n' "$line" >>"$log"
        [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]] || continue
        local done=${BASH_REMATCH[1]} total=${BASH_REMATCH[2]}
        local pct=$((done * 100 / total))
        if [ "$tty" -eq 1 ]; then
            [ $pct -ne $shown ] && printf '\r    %3d%%  (%d of %d steps)' "$pct" "$done" "$total"
        elif [ $((pct / 25)) -gt $((shown / 25)) ] && [ $pct -lt 100 ]; then
            echo "    $pct% ($done of $total steps)"
        else
            continue
        fi
        shown=$pct
    done
    if [ "$tty" -eq 1 ] && [ $shown -ge 0 ]; then printf '\r%44s\r' ''; fi
    return 0
}

# quillmere_build "what" BUILD_DIR LOG [targets...]: builds with ninja and QUILLMERE_JOBS
# jobs. When it fails it shows the compiler's messages from the first failed step on.
quillmere_build() {
    local what=$1 dir=$2 log=$3
    shift 3
    local jobs
    jobs=$(quillmere_jobs) || return 1
    local args=(--build "$dir" -j "$jobs")
    local target
    for target in "$@"; do args+=(--target "$target"); done
    mkdir -p "$(dirname "$log")"
    : >"$log"
    echo "==> $what ($jobs jobs)"
    local tty=0
    [ -t 1 ] && tty=1
    # NINJA_STATUS puts "[done/total]" in front of each step. The reader always succeeds, so
    # with pipefail the pipeline's status is the build's.
    local status=0
    NINJA_STATUS="[%f/%t] " cmake "${args[@]}" 2>&1 | quillmere_progress "$log" "$tty" || status=$?
    [ "$status" -eq 0 ] && return 0
    if grep -q '^FAILED:' "$log"; then
        # Each failed step's messages run from its FAILED line to the next step's status.
        echo "!! $what failed; the compiler said:" >&2
        awk '/^FAILED:/ { shown = 1 } /^\[[0-9]+\/[0-9]+\] / { shown = 0 } shown' "$log" |
            head -n "${QUILLMERE_LOG_TAIL:-60}" | sed 's/^/   | /' >&2
        echo "!! whole log: $log" >&2
    else
        quillmere_show_failure "$what" "$log"
    fi
    return 1
}
