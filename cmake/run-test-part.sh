#!/bin/sh
# Runs one part of a data-driven test function's rows (see PARTS in
# brontel_add_test): part K of N of FUNCTION's rows, as listed by the
# program's -datatags, in one run of the program (initTestCase once).
# Usage: run-test-part.sh PROGRAM FUNCTION K N
set -eu
program=$1 function=$2 part=$3 parts=$4
listed=$("$program" -datatags) || { echo "$program -datatags failed" >&2; exit 1; }
# Lines are "Class function tag"; a tag may hold spaces. Each tag once: a
# tag named twice would run its rows twice.
rows=$(printf '%s\n' "$listed" | awk -v f="$function" \
  'NF > 2 && $2 == f { sub(/^[^ ]+ [^ ]+ /, ""); if (!seen[$0]++) print }')
count=$(printf '%s' "$rows" | grep -c '' || true)
if [ "$count" -lt "$parts" ]; then
  echo "$function has $count data row(s), fewer than its $parts parts" >&2
  exit 1
fi
# Rows in their own order, cut into N runs of near equal size.
first=$(( (part - 1) * count / parts ))
last=$(( part * count / parts ))
i=0
set --
while IFS= read -r tag; do
  if [ "$i" -ge "$first" ] && [ "$i" -lt "$last" ]; then
    set -- "$@" "$function:$tag"
  fi
  i=$((i + 1))
done <<EOF
$rows
EOF
exec "$program" "$@"
