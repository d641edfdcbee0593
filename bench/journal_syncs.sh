#!/bin/sh
# Syncs to disk per run of bench_journal's four sides: each side is run under
# strace twice, once with 1 round and once with 1 + N, and the difference is
# divided by N, so the start (service, sign-in, the sale's recording) drops
# out. -f counts the stand-in service's syncs too: the plain side shows them.
#   bench/journal_syncs.sh BUILD_DIR [N]
set -eu
build=${1:?build directory}
n=${2:-5}
bench="$build/bench/bench_journal"
count() {
    strace -f -c -e trace=fdatasync,fsync -o "$tmp/strace" "$bench" "$1" "$2" "$3" >/dev/null 2>&1
    awk '$NF == "fdatasync" || $NF == "fsync" { s += $4 } END { print s + 0 }' "$tmp/strace"
}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for what in sale rebuild; do
    for side in journaled plain; do
        one=$(count "$what" 1 "$side")
        many=$(count "$what" $((n + 1)) "$side")
        echo "$what $side: $(( (many - one) / n )) fdatasync/fsync per run"
    done
done
