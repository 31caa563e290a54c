#!/usr/bin/env bash
# Fails when an include of the application's sources points up the layers.
# The folders of src/ are layers, lowest first; a file may include its own
# layer and the layers below it, never one above. main.cpp sits on top.
# Usage: check-layers.sh [source folder]   (default: the project's src/)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
src="${1:-$root/src}"
layers=(core protocol channels unit demo session)

rank() {
    local i
    for i in "${!layers[@]}"; do
        if [ "${layers[$i]}" = "$1" ]; then echo "$i"; return; fi
    done
    echo -1
}

status=0
cd "$src"
while IFS= read -r file; do
    folder="${file%%/*}"
    if [ "$folder" = "$file" ]; then own=${#layers[@]}; else own=$(rank "$folder"); fi
    if [ "$own" -lt 0 ]; then
        echo "check-layers: $file is in a folder that is not a layer (${layers[*]})" >&2
        status=1
        continue
    fi
    while IFS=: read -r line target; do
        to=$(rank "${target%%/*}")
        if [ "$to" -lt 0 ]; then
            echo "check-layers: src/$file:$line includes \"$target\", which is in no layer" >&2
            status=1
        elif [ "$to" -gt "$own" ]; then
            echo "check-layers: src/$file:$line includes \"$target\", a layer above its own" >&2
            status=1
        fi
    done < <(grep -nE '^\s*#\s*include\s*"[^"]+/[^"]+"' "$file" \
                 | sed -E 's/^([0-9]+):\s*#\s*include\s*"([^"]+)".*/\1:\2/')
done < <(find . -name '*.h' -o -name '*.cpp' | sed 's#^\./##' | sort)

if [ "$status" -eq 0 ]; then echo "check-layers: every include points down (${layers[*]})"; fi
exit "$status"
