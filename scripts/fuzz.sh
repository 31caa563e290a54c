#!/usr/bin/env bash
# usage: fuzz.sh [receive | sendqueue] [seconds | input file] [libFuzzer arguments...]
#
# Fuzzes the receive path for the given number of seconds (default 60): the
# differential property of tests/protocol/tst_receivedifferential.cpp (one
# outcome however the reads are cut) under libFuzzer, with AddressSanitizer
# and UndefinedBehaviorSanitizer. Builds the target with clang in
# build-fuzz/ (or PALVERO_FUZZ_BUILD_DIR), writes the test's streams there as
# the seed corpus (seeds/), keeps what the fuzzer adds in corpus/ and what it
# finds in findings/, and runs inside a network namespace that has only
# loopback, like the tests. Arguments after the seconds go to libFuzzer
# (e.g. -fork=4 -ignore_crashes=1 to go on past findings on four cores).
# Given a file instead of the seconds, it runs that one input (a finding,
# say) and prints what differed.
#
# With "sendqueue" first it fuzzes the send queue instead: the property of
# tests/protocol/tst_sendqueueproperty.cpp (every change the user makes
# reaches the unit, in the order made) over user actions, reply cuts and
# clock steps decoded from the fuzzer's bytes, started from the test's
# sequences. Its seeds, corpus and findings go to seeds-sendqueue/,
# corpus-sendqueue/ and findings-sendqueue/; a replayed finding prints the
# broken promise, the actions and what the unit received. "receive" names
# the default target.
#
# It installs nothing. Besides what building needs (scripts/packages-run.txt)
# it needs clang with its libFuzzer and sanitizer runtimes; on Debian 12 the
# packages clang and libclang-rt-14-dev.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
target=fuzz_receive
suffix=""
if [ $# -gt 0 ] && [ ! -e "$1" ]; then
    case "$1" in
    receive) shift ;;
    sendqueue)
        target=fuzz_sendqueue
        suffix="-sendqueue"
        shift
        ;;
    esac
fi
seconds="${1:-60}"
if [ $# -gt 0 ]; then shift; fi
replay=""
if [ -f "$seconds" ]; then
    replay="$(cd "$(dirname "$seconds")" && pwd)/$(basename "$seconds")"
else
    case "$seconds" in
    '' | *[!0-9]*)
        echo "usage: fuzz.sh [receive | sendqueue] [seconds | input file] [libFuzzer arguments...]" >&2
        exit 2
        ;;
    esac
fi
build="${PALVERO_FUZZ_BUILD_DIR:-$root/build-fuzz}"

cxx="$(command -v clang++ || true)"
if [ -z "$cxx" ]; then
    echo "fuzz: clang is not installed (Debian 12: clang and libclang-rt-14-dev)" >&2
    exit 1
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER="$cxx" \
        -DBUILD_TESTING=OFF -DPALVERO_FUZZ=ON >/dev/null
fi
cmake --build "$build" --parallel "$(nproc)" --target "$target" "${target}_seeds"

seeds="$build/seeds$suffix"
corpus="$build/corpus$suffix"
findings="$build/findings$suffix"
rm -rf "$seeds"
mkdir -p "$corpus" "$findings"

# A home of its own for the exported-file store's folder.
scratch="$(mktemp -d /tmp/palvero-fuzz.XXXXXX)"
trap 'rm -rf "$scratch"' EXIT

ns=(unshare -n)
if [ "$(id -u)" -ne 0 ]; then ns=(unshare -r -n); fi
# No leak check: what the process rightly keeps from one input to the next
# (the log's last records) would make libFuzzer run it after nearly every
# input, at some twenty times the cost of the input itself.
if [ -n "$replay" ]; then
    exec_args=("$build/tests/fuzz/$target" -detect_leaks=0 "$@" "$replay")
else
    exec_args=("$build/tests/fuzz/$target" -detect_leaks=0 -max_total_time="$seconds"
        -timeout=60 -print_final_stats=1 -artifact_prefix="$findings/" "$@" "$corpus" "$seeds")
fi
"${ns[@]}" env -u QT_LOGGING_RULES HOME="$scratch" QT_QPA_PLATFORM=offscreen \
    bash -c 'set -euo pipefail
        ip link set lo up
        "$1/tests/fuzz/$2_seeds" "$3"
        shift 3
        exec "$@"' bash "$build" "$target" "$seeds" "${exec_args[@]}"
