#!/usr/bin/env bash
# Installs what building, running and testing need (packages-run.txt and
# packages-test.txt) when it is missing, builds the application and every
# test program in build/ (or PALVERO_BUILD_DIR), and runs every test inside
# a network namespace that has only loopback, so no datagram of discovery
# can reach a real network. Extra arguments go to ctest (e.g. -R core.).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export PALVERO_BUILD_DIR="${PALVERO_BUILD_DIR:-$root/build}"
bash "$root/scripts/setup.sh" test

# A network namespace with only loopback, and a mount namespace of its own so
# the X server's sockets are private to this run.
ns=(unshare -n -m)
if [ "$(id -u)" -ne 0 ]; then ns=(unshare -r -n -m); fi
exec "${ns[@]}" bash "$root/scripts/test-inner.sh" "$@"
