#!/usr/bin/env bash
# Installs what is missing, builds, and starts the application. The seven
# demo units answer without any hardware.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
exec "${PALVERO_BUILD_DIR:-$root/build}/src/palvero" "$@"
