#!/usr/bin/env bash
# Installs the Debian packages that building, testing and playing need. Quick when all are present.
set -euo pipefail

packages=(
  g++ clang lld cmake ninja-build make pkg-config
  libsdl2-dev libepoxy-dev libgl1-mesa-dri libegl-mesa0 libopenal-dev libsndfile1-dev
  libbullet-dev libssl-dev libfreetype-dev nlohmann-json3-dev libstb-dev libglm-dev
  libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
)
# `--only P...` installs just those packages instead (the asset tools' list, install-tool-deps.sh).
if [ "${1:-}" = "--only" ]; then
  shift
  packages=("$@")
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
