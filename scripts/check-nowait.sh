#!/usr/bin/env bash
# Fails when the application's sources wait on the user-interface thread:
# a sleep, a blocking wait of a socket or process, or an event loop run
# inside another (a local QEventLoop, exec() of a dialog or loop,
# processEvents). Every wait is a timer or a signal instead. The one event
# loop is the application's own, app.exec() in main.cpp.
# Text inside string and character literals and after // is not looked at.
# A line that runs on another thread says so with the comment
# "// off the user-interface thread" at its end, and is passed over.
# Usage: check-nowait.sh [source folder]   (default: the project's src/)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
src="${1:-$root/src}"

sleeps='\b(msleep|usleep|sleep|nanosleep|sleep_for|sleep_until|qSleep|qWait)[[:space:]]*\('
waits='\bwaitFor(Connected|Disconnected|ReadyRead|BytesWritten|NewConnection|Encrypted|Started|Finished)[[:space:]]*\('
loops='\bQEventLoop\b|\bprocessEvents[[:space:]]*\(|\bexec[[:space:]]*\('
# The application's own event loop.
own_loop='\bapp\.exec[[:space:]]*\([[:space:]]*\)'

status=0
count=0
cd "$src"
while IFS= read -r file; do
    while IFS=: read -r line code; do
        if [[ "$file" == main.cpp ]] && grep -qE "$own_loop" <<<"$code" \
            && ! grep -qE "$sleeps|$waits|QEventLoop|processEvents" <<<"$code"; then
            continue
        fi
        what="runs a nested event loop"
        if grep -qE "$sleeps" <<<"$code"; then
            what="sleeps"
        elif grep -qE "$waits" <<<"$code"; then
            what="blocks in a wait"
        fi
        echo "check-nowait: src/$file:$line $what on the user-interface thread: $(sed -E 's/^[[:space:]]+//' <<<"$code")" >&2
        count=$((count + 1))
        status=1
    done < <(sed -E -e 's#^.*// off the user-interface thread[[:space:]]*$##' -e "s/'([^'\\\\]|\\\\.)'/''/g" -e 's/"([^"\\]|\\.)*"/""/g' -e 's#//.*$##' "$file" \
                 | grep -nE "$sleeps|$waits|$loops" || true)
done < <(find . -name '*.h' -o -name '*.cpp' | sed 's#^\./##' | sort)

if [ "$status" -eq 0 ]; then
    echo "check-nowait: nothing sleeps, waits or runs an event loop of its own"
else
    echo "check-nowait: $count wait(s) on the user-interface thread" >&2
fi
exit "$status"
