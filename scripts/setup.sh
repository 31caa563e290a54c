#!/usr/bin/env bash
# Installs the Debian packages that are missing, then configures and builds.
#   setup.sh run    packages-run.txt; the application alone, in build-run/
#   setup.sh test   packages-run.txt and packages-test.txt; the application
#                   and every test program, in build/
# PALVERO_BUILD_DIR names another build folder. Idempotent: with everything
# installed and built it installs nothing and only rebuilds what changed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mode="${1:-test}"

case "$mode" in
run)
    lists=(packages-run.txt)
    build="${PALVERO_BUILD_DIR:-$root/build-run}"
    ;;
test)
    lists=(packages-run.txt packages-test.txt)
    build="${PALVERO_BUILD_DIR:-$root/build}"
    ;;
*)
    echo "usage: setup.sh run|test" >&2
    exit 2
    ;;
esac

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

wanted=()
for list in "${lists[@]}"; do
    mapfile -t -O "${#wanted[@]}" wanted < <(grep -v '^\s*#' "$root/scripts/$list" | sed '/^\s*$/d')
done
missing=()
for p in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
if [ "${#missing[@]}" -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -q
    "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

build_type="${PALVERO_BUILD_TYPE:-RelWithDebInfo}"
if [ "$mode" = run ]; then
    # A folder of its own without the tests. A folder that is configured
    # already (the test command's, say) is left as it is: the build below
    # reconfigures it when a CMake file changed.
    if [ ! -f "$build/CMakeCache.txt" ]; then
        cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" \
            -DBUILD_TESTING=OFF >/dev/null
    fi
    cmake --build "$build" --parallel "$(nproc)" --target palvero
else
    generator=()
    if [ ! -f "$build/CMakeCache.txt" ]; then generator=(-G Ninja); fi
    cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE="$build_type" \
        -DBUILD_TESTING=ON >/dev/null
    cmake --build "$build" --parallel "$(nproc)"
fi
