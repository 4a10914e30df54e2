#!/usr/bin/env bash
# Sets up the machine, builds the game folder and starts the game on the demo data.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh release
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QUELT_HEADLESS:-0}" != 1 ]; then
  echo "No display found. Run it under a desktop session, under xvfb-run, or headless:" >&2
  echo "  QUELT_HEADLESS=1 QUELT_FRAMES=600 build/game/quelt" >&2
  exit 1
fi
exec build/game/quelt
