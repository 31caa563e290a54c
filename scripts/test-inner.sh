#!/usr/bin/env bash
# Runs inside the test network namespace (see test.sh): brings up loopback,
# gives the suite a private home with its own session bus, an unlocked
# Secret Service and an X server, then runs CTest. Everything it starts is
# stopped and its scratch folder removed when it ends.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${PALVERO_BUILD_DIR:-$root/build}"

ip link set lo up

# The X sockets folder is shared by every network namespace; an X server of
# another run on the machine must never answer this run's clients. The lock
# files stay shared, so display numbers remain unique.
if mount -t tmpfs -o mode=1777 tmpfs /tmp/.X11-unix 2>/dev/null; then :; else
    echo "test-inner: could not make /tmp/.X11-unix private; X tests may meet other runs" >&2
fi

scratch="$(mktemp -d /tmp/palvero-test.XXXXXX)"
chmod 0700 "$scratch"
mkdir -m 0700 -p "$scratch/home" "$scratch/runtime"
export HOME="$scratch/home"
export XDG_RUNTIME_DIR="$scratch/runtime"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
unset DBUS_SESSION_BUS_ADDRESS DISPLAY PALVERO_TEST_DISPLAY

xvfb_pid=""
cleanup() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT

# A real X server for the tests that show the application's window. It
# picks a free display itself, so parallel runs never share one; its white
# root lets a test tell a painted window from an empty screen.
if command -v Xvfb >/dev/null; then
    Xvfb -displayfd 3 -screen 0 1280x800x24 -wr -noreset -nolisten tcp \
        3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        if [ -s "$scratch/display" ]; then break; fi
        if ! kill -0 "$xvfb_pid" 2>/dev/null; then break; fi
        sleep 0.05
    done
    if [ -s "$scratch/display" ]; then
        export PALVERO_TEST_DISPLAY=":$(head -n1 "$scratch/display")"
    else
        echo "test: Xvfb did not start; tests that need an X server will fail" >&2
    fi
fi

# dbus-run-session ends the bus (and the keyring daemon on it) with the
# suite; not exec'd, so the clean-up above still runs.
status=0
dbus-run-session -- bash -c '
    set -euo pipefail
    # Throwaway keyring password; the keyring lives in the scratch home.
    eval "$(printf "palvero-test\n" | gnome-keyring-daemon --unlock --components=secrets)"
    export GNOME_KEYRING_CONTROL SSH_AUTH_SOCK 2>/dev/null || true
    cd "$1"; shift
    ctest --output-on-failure -j "$(nproc)" "$@"
' bash "$build" "$@" || status=$?
exit "$status"
