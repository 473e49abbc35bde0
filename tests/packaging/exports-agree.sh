#!/usr/bin/env bash
# The six exports named alike everywhere they are written down: schedule.def
# (names and ordinals, for Windows), exports.map, the public header, the table
# in docs/exports.md (ordinals) and the dynamic symbols of the built library.
#   exports-agree.sh DEF MAP HEADER DOC LIBRARY
set -euo pipefail
def=$1 map=$2 header=$3 doc=$4 library=$5
fail=0

# "name ordinal" lines, sorted by name.
from_def=$(sed -nE 's/^[[:space:]]+([^[:space:];@]+)[[:space:]]+@([0-9]+)[[:space:]]*$/\1 \2/p' "$def" | sort)
from_doc=$(sed -nE 's/^\| ([0-9]+) \| `[^`]* ([^ (`]+)\(.*$/\2 \1/p' "$doc" | sort)
names_def=$(cut -d' ' -f1 <<<"$from_def")
names_map=$(sed -nE 's/^[[:space:]]+"([^"]+)";.*$/\1/p' "$map" | sort)
names_header=$(sed -nE 's/^SCHEDULE_API .*SCHEDULE_CALL ([^ (]+)\(.*$/\1/p' "$header" | sort)
names_library=$(nm -D --defined-only "$library" | awk '$2 == "T" { print $3 }' | sort)

count=$(wc -l <<<"$names_def")
if [ "$count" -ne 6 ]; then
  echo "schedule.def names $count exports, not 6:"; echo "$from_def"; fail=1
fi
ordinals=$(cut -d' ' -f2 <<<"$from_def" | sort -n | tr '\n' ' ')
if [ "$ordinals" != "1 2 3 4 5 6 " ]; then
  echo "schedule.def's ordinals are '$ordinals', not 1 to 6 once each"; fail=1
fi
compare() {
  if [ "$2" != "$3" ]; then
    echo "$1 differs from schedule.def:"; diff <(echo "$2") <(echo "$3") || true; fail=1
  fi
}
compare "the ordinals of docs/exports.md" "$from_def" "$from_doc"
compare "exports.map" "$names_def" "$names_map"
compare "the public header" "$names_def" "$names_header"
compare "the library's dynamic symbols" "$names_def" "$names_library"
[ "$fail" = 0 ] && echo "the six exports agree: $(tr '\n' ' ' <<<"$from_def")"
exit $fail
