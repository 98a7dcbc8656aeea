#!/usr/bin/env bash
# Lists the words of things.tsv that the hunspell dictionary of their language does not know.
#
#   spellcheck.sh [--levels FIRST-LAST] [THINGS.tsv]
#
# Each answer is checked in upper case, as its tiles spell it: hunspell accepts a word in
# capitals whatever its dictionary case, so German nouns and names pass as they should.
# Answers of several words are checked word by word. Every unknown word is printed as
#   LANGUAGE<TAB>LEVEL<TAB>WORD<TAB>ANSWER<TAB>ENGLISH
# and a count per language follows on standard error. Most of what it lists are loanwords
# (ONIGIRI, TUK-TUK) that a player knows better than the dictionary; a typing slip shows up
# the same way. Exits 1 when a word is unknown, 2 when a dictionary or hunspell is missing.
#
# Dictionaries (Debian): hunspell hunspell-en-us hunspell-fr hunspell-ru hunspell-es
# hunspell-pt-br hunspell-de-de hunspell-it. Brazil's Portuguese and Spain's Spanish, as the
# game's words.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
things="$here/things.tsv"
first=0
last=999
while [ $# -gt 0 ]; do
    case "$1" in
        --levels)
            [ $# -ge 2 ] || { echo "spellcheck: --levels needs FIRST-LAST" >&2; exit 2; }
            range=$2
            first=${range%-*}
            last=${range#*-}
            shift 2
            ;;
        -h | --help)
            sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'
            exit 0
            ;;
        *)
            things=$1
            shift
            ;;
    esac
done
case "$first$last" in *[!0-9]*) echo "spellcheck: --levels wants two numbers, as 40-49" >&2; exit 2 ;; esac
[ -r "$things" ] || { echo "spellcheck: cannot read $things" >&2; exit 2; }
command -v hunspell >/dev/null || { echo "spellcheck: hunspell is not installed" >&2; exit 2; }

# Column of things.tsv, language code, hunspell dictionary.
languages=(
    "2 en en_US"
    "3 fr fr_FR"
    "4 ru ru_RU"
    "5 sp es_ES"
    "6 pt pt_BR"
    "7 ge de_DE"
    "8 it it_IT"
)
for entry in "${languages[@]}"; do
    read -r _ _ dictionary <<<"$entry"
    if [ ! -r "/usr/share/hunspell/$dictionary.dic" ]; then
        echo "spellcheck: no hunspell dictionary $dictionary (apt-get install hunspell-...)" >&2
        exit 2
    fi
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
unknown_total=0
for entry in "${languages[@]}"; do
    read -r column code dictionary <<<"$entry"
    # One line per word: level, word in capitals, the whole answer in capitals, the English answer.
    python3 -c '
import sys
column, first, last = int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
with open(sys.argv[1], encoding="utf-8") as table:
    next(table)
    for line in table:
        cells = line.rstrip("\n").split("\t")
        if len(cells) < 9 or not first <= int(cells[8]) <= last:
            continue
        answer = cells[column - 1]
        for word in answer.split():
            print("\t".join([cells[8], word.upper(), answer.upper(), cells[1]]))
' "$things" "$column" "$first" "$last" >"$scratch/$code.upper"
    cut -f2 "$scratch/$code.upper" | sort -u >"$scratch/$code.unique"
    hunspell -d "$dictionary" -i utf-8 -l <"$scratch/$code.unique" | sort -u >"$scratch/$code.unknown" || true
    # Some dictionaries check the parts of a hyphenated word and name the part.
    awk -F'\t' -v code="$code" '
        NR == FNR { bad[$0] = 1; next }
        {
            unknown = ($2 in bad)
            n = split($2, parts, "-")
            for (i = 1; i <= n; i++) if (parts[i] in bad) unknown = 1
            if (unknown) print code "\t" $1 "\t" $2 "\t" $3 "\t" $4
        }' \
        "$scratch/$code.unknown" "$scratch/$code.upper" | sort -t$'\t' -k2,2n -k3,3 | uniq >"$scratch/$code.report"
    cat "$scratch/$code.report"
    count=$(wc -l <"$scratch/$code.report")
    unknown_total=$((unknown_total + count))
    echo "spellcheck: $code ($dictionary): $count unknown" >&2
done
[ "$unknown_total" -eq 0 ]
