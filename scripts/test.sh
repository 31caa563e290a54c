#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test inside a network
# namespace that has only loopback, so no datagram of discovery can reach a
# real network. Extra arguments go to ctest (e.g. -R core.).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"

# A network namespace with only loopback, and a mount namespace of its own so
# the X server's sockets are private to this run.
ns=(unshare -n -m)
if [ "$(id -u)" -ne 0 ]; then ns=(unshare -r -n -m); fi
exec "${ns[@]}" bash "$root/scripts/test-inner.sh" "$@"
