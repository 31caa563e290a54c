#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test inside a network
# namespace that has only loopback, so no datagram of discovery can reach a
# real network. Extra arguments go to ctest (e.g. -R core.).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"

ns=(unshare -n)
if [ "$(id -u)" -ne 0 ]; then ns=(unshare -rn); fi
exec "${ns[@]}" bash "$root/scripts/test-inner.sh" "$@"
