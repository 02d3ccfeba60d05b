#!/usr/bin/env bash
# A file includes only its own layer and those listed before it; a folder of
# the module includes, of the module, only the dictionary and itself (another
# folder's procedures are declared in debko/dict/procedures.h). Tests may
# include anything. Prints each offending line; fails when there is one.
set -u
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
layers=(runtime db appframe suite debko host)
rank() {
    local i
    for i in "${!layers[@]}"; do [[ ${layers[$i]} == "$1" ]] && { echo "$i"; return; }; done
    echo -1
}
bad=0
cd "$root" || exit 2
while IFS= read -r file; do
    own=${file#src/}
    own=${own%%/*}
    own_rank=$(rank "$own")
    folder=""
    if [[ $own == debko ]]; then
        rest=${file#src/debko/}
        [[ $rest == */* ]] && folder=${rest%%/*}
    fi
    while IFS=: read -r line text; do
        inc=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/' <<<"$text")
        layer=${inc%%/*}
        r=$(rank "$layer")
        [[ $r -lt 0 ]] && continue
        if ((r > own_rank)); then
            echo "$file:$line: $own includes $inc of the later layer $layer"
            bad=1
            continue
        fi
        if [[ $layer == debko && $own == debko ]]; then
            sub=${inc#debko/}
            target=""
            [[ $sub == */* ]] && target=${sub%%/*}
            if [[ $target != dict && $target != "$folder" ]]; then
                echo "$file:$line: debko/${folder:-.} includes $inc of another folder"
                bad=1
            fi
        fi
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file")
done < <(find src -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
exit $bad
