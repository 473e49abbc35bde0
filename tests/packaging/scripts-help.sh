#!/usr/bin/env bash
# Every script of scripts/ answers --help with what it does and does nothing else:
# at once, status 0, some text, and no file of the checkout changed or added.
#   scripts-help.sh SCRIPTS_DIR
set -euo pipefail
dir=$1
top=$(cd "$dir/.." && pwd)
before=$(git -C "$top" status --porcelain --untracked-files=all 2>/dev/null || true)
failed=0
for script in "$dir"/*; do
  [ -x "$script" ] || continue
  name=scripts/$(basename "$script")
  for flag in --help -h; do
    if ! out=$(timeout 20 "$script" "$flag" </dev/null 2>&1); then
      echo "$name $flag: failed or took more than 20 s" >&2
      failed=1
      continue
    fi
    if [ "$(printf '%s\n' "$out" | grep -c .)" -lt 1 ]; then
      echo "$name $flag: says nothing" >&2
      failed=1
    fi
  done
done
after=$(git -C "$top" status --porcelain --untracked-files=all 2>/dev/null || true)
if [ "$before" != "$after" ]; then
  echo "--help changed the checkout:" >&2
  diff <(printf '%s\n' "$before") <(printf '%s\n' "$after") >&2 || true
  failed=1
fi
exit $failed
