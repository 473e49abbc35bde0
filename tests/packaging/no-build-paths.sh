#!/usr/bin/env bash
# No installed file holds a path of the machine it was built on: every file
# under ROOT is searched for each PATH, in ASCII and in UTF-16 (Qt's compiled-in
# strings, which `strings` and lintian miss).
#   tests/packaging/no-build-paths.sh ROOT PATH...
set -euo pipefail
root=$1
shift
exec python3 - "$root" "$@" <<'EOF'
import os, sys

root, paths = sys.argv[1], sys.argv[2:]
needles = []
for path in paths:
    for encoding in ("ascii", "utf-16-le", "utf-16-be"):
        needles.append((path, encoding, path.encode(encoding)))
files, found = 0, []
for folder, _, names in os.walk(root):
    for name in names:
        file = os.path.join(folder, name)
        if os.path.islink(file) or not os.path.isfile(file):
            continue
        files += 1
        with open(file, "rb") as handle:
            data = handle.read()
        for path, encoding, needle in needles:
            if needle in data:
                found.append(f"{os.path.relpath(file, root)}: {path} ({encoding})")
for line in found:
    print("no-build-paths:", line)
if found:
    sys.exit(1)
print(f"no-build-paths: none of {len(paths)} paths in {files} files, in ASCII or UTF-16")
EOF
