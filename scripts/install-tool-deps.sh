#!/usr/bin/env bash
# Installs the Debian packages that only the asset generators need (tools/audio/generate.sh): the
# speech synthesiser, sox, and the Vorbis encoder's headers. Building, testing and playing the game
# never need the first two. Quick when all are present.
set -euo pipefail
exec bash "$(dirname "$0")/install-deps.sh" --only espeak-ng sox libsndfile1-dev libvorbis-dev libogg-dev
