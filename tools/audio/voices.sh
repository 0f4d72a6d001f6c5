#!/usr/bin/env bash
# Speaks every line of voices.txt in its opponent's voice: espeak-ng for the words, sox for pitch,
# tempo and colour, fw_audiogen to trim, level and encode. Usage: voices.sh FW_AUDIOGEN ASSETS
set -euo pipefail

gen="$1"
assets="$2"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Per opponent: espeak-ng voice, its pitch (0-99) and speed (words a minute), then the sox effects.
#   Wilbur: young and eager - a light, quick voice, a touch brighter.
#   Bjorn: big - slow, pitched well down, with a full low end.
#   Fitzroy: lean and quick - fast, a little nasal.
#   Albert: calm and precise - even pace, clear received pronunciation.
#   Leonard: an old master - slow, lower, with an old voice's gentle quaver.
voice_of() {
  case "$1" in
    Wilbur)  echo "en-us+m3 68 178" ;;
    Bjorn)   echo "en-gb-scotland+m1 22 138" ;;
    Fitzroy) echo "en-gb+m4 56 205" ;;
    Albert)  echo "en-gb-x-rp+m2 44 150" ;;
    Leonard) echo "en-gb+grandpa 34 128" ;;
    *) echo "voices.sh: no voice for $1" >&2; exit 1 ;;
  esac
}
effects_of() {
  case "$1" in
    Wilbur)  echo "pitch 180 treble +2 reverb 12 50 18" ;;
    Bjorn)   echo "pitch -380 bass +5 reverb 18 50 25" ;;
    Fitzroy) echo "pitch 60 treble +3 equalizer 1800 1q +3 reverb 10 50 15" ;;
    Albert)  echo "pitch -60 reverb 14 50 20" ;;
    Leonard) echo "pitch -160 tremolo 4.5 10 lowpass 5500 reverb 16 50 25" ;;
  esac
}

grep -v '^\s*#' "$here/voices.txt" | grep -v '^\s*$' | while read -r level clip text; do
  read -r v pitch speed <<< "$(voice_of "$level")"
  raw="$work/$level-$clip.wav"
  shaped="$work/$level-$clip-shaped.wav"
  espeak-ng -v "$v" -p "$pitch" -s "$speed" -w "$raw" "$text"
  # shellcheck disable=SC2046
  sox -R "$raw" -e floating-point -b 32 "$shaped" gain -8 $(effects_of "$level") rate 22050
  "$gen" voice "$shaped" "$assets/Opponents/$level/$clip.ogg"
done
