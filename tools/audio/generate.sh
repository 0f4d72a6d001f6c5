#!/usr/bin/env bash
# Regenerates every sound the game plays, into assets/:
#   assets/Sounds/...            effects, synthesised by fw_audiogen (tools/audio/Effects.cpp)
#   assets/Music/...             songs, rendered by fw_audiogen from tools/audio/scores/*.score
#   assets/Opponents/<Level>/... voice lines, spoken by espeak-ng from tools/audio/voices.txt,
#                                shaped by sox and finished by fw_audiogen
# Needs the tool packages (scripts/install-tool-deps.sh). Deterministic: the same sources give the
# same sounds. Usage: tools/audio/generate.sh [effects|music|voices]...
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
assets="$root/assets"
build="$root/build/tools"
what=("$@")
[ ${#what[@]} -eq 0 ] && what=(effects music voices)

bash "$root/scripts/install-tool-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFW_TESTS=OFF -DFW_BENCH=OFF > /dev/null
ninja -C "$build" -j "${JOBS:-6}" fw_audiogen > /dev/null
gen="$build/tools/fw_audiogen"

for w in "${what[@]}"; do
  case "$w" in
    effects) "$gen" effects "$assets" ;;
    music) "$gen" music "$root/tools/audio/scores" "$assets" ;;
    voices) bash "$root/tools/audio/voices.sh" "$gen" "$assets" ;;
    *) echo "generate.sh: unknown part '$w' (effects, music, voices)" >&2; exit 2 ;;
  esac
done
