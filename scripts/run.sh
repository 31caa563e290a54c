#!/usr/bin/env bash
# Installs what running needs (packages-run.txt) when it is missing, builds
# the application alone in build-run/ (or PALVERO_BUILD_DIR) and starts it;
# extra arguments go to the application. The seven demo units (menu, DEMO
# MODE) answer without any hardware.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export PALVERO_BUILD_DIR="${PALVERO_BUILD_DIR:-$root/build-run}"
bash "$root/scripts/setup.sh" run
exec "$PALVERO_BUILD_DIR/src/palvero" "$@"
