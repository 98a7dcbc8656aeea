#!/usr/bin/env bash
# Synthesises the game's two sounds with sox, the same bytes on every run:
#   assets/sounds/click.wav     a short soft click for taps
#   assets/sounds/complete.wav  a cheerful level-complete jingle of about a second
# Mono, 22050 Hz, 16 bit. Needs Debian's sox.
set -euo pipefail
cd "$(dirname "$0")/../.."
command -v sox >/dev/null || { echo "make-sounds: sox is missing (apt-get install sox)" >&2; exit 1; }

out=assets/sounds
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
# -R: repeatable random numbers (pluck and dither), -D: no dither, -V1: errors only.
# pluck wants 44.1 kHz: the notes are made at that rate and the result resampled.
fmt=(-R -D -V1 -r 22050 -c 1 -b 16)
hi=(-R -D -V1 -r 44100 -c 1 -b 16)

# Click: a falling sine blip with a quick decay, quiet enough to hear a hundred times.
sox "${fmt[@]}" -n "$out/click.wav" synth 0.045 sine 1500-650 fade h 0.001 0.045 0.04 gain -9

# Jingle: a rising major arpeggio, plucked, then a ringing chord.
note() {  # name seconds frequency
    sox "${hi[@]}" -n "$tmp/$1.wav" synth "$2" pluck "$3" fade q 0.003 "$2" 0.06 gain -4
}
note n1 0.11 523.25   # C5
note n2 0.11 659.25   # E5
note n3 0.11 783.99   # G5
note n4 0.13 1046.50  # C6
sox -R -D -V1 -r 44100 -c 3 -b 16 -n "$tmp/chord.wav" \
    synth 0.55 pluck 523.25 pluck 783.99 pluck 1318.51 fade q 0.003 0.55 0.4 remix - gain -3
sox -R -D -V1 "$tmp/n1.wav" "$tmp/n2.wav" "$tmp/n3.wav" "$tmp/n4.wav" "$tmp/chord.wav" \
    -r 22050 -b 16 "$out/complete.wav" lowpass 5000 norm -3 rate 22050

for f in "$out/click.wav" "$out/complete.wav"; do
    echo "$f: $(soxi -D "$f") s, $(stat -c %s "$f") bytes"
done
