#!/usr/bin/env bash
# Two builds of the checkout's HEAD in two folders of different names and lengths
# give byte-identical binary packages: scripts/package --nocheck into each,
# then the SHA-256 of every .deb compared (the listing is printed).
#   tests/packaging/reproducible.sh [FOLDER]   (default: a scratch folder, removed after)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
if [ $# -gt 0 ]; then
  work=$(mkdir -p "$1" && cd "$1" && pwd)
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
# Both from one commit: HEAD, cloned, so the checkout may change meanwhile.
git clone -q --no-hardlinks "$top" "$work/checkout"
git -C "$work/checkout" checkout -q "$(git -C "$top" rev-parse HEAD)"
echo "reproducible: commit $(git -C "$work/checkout" rev-parse --short HEAD)"
first=$work/a
second=$work/second-build-in-a-longer-folder
for dir in "$first" "$second"; do
  "$work/checkout/scripts/package" --nocheck --dir "$dir" >"$dir.log" 2>&1 || { tail -40 "$dir.log"; exit 1; }
done
sums() { (cd "$1" && sha256sum ./*.deb); }
sums "$first"
if ! diff <(sums "$first") <(sums "$second"); then
  echo "reproducible: the two builds differ (above: < $first, > $second)"
  exit 1
fi
echo "reproducible: $(ls "$first"/*.deb | wc -l) packages byte-identical from $first and $second"
