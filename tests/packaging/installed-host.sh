#!/usr/bin/env bash
# The module as an integrator gets it: BUILD installed into a temporary prefix,
# examples/minimal-host configured and built against that prefix alone
# (find_package, then pkg-config alone), run, and its texts checked; the
# installed reference host run from the prefix as well (the private server
# running); and no installed file holds a path of the build machine.
#   tests/packaging/installed-host.sh BUILD
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" --strip >/dev/null
cmake -S "$top/examples/minimal-host" -B "$work/example" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF >/dev/null
cmake --build "$work/example" >/dev/null
fail=0
expect() { # what, output, text expected in it
  if ! grep -qF -- "$3" <<<"$2"; then
    echo "installed-host: $1 lacks '$3':"; printf '%s\n' "$2" | sed 's/^/  /'; fail=1
  fi
}
# From a folder of its own: nothing of the build tree is reachable.
output=$(cd "$work" && ./example/minimal-host)
printf '%s\n' "$output" | sed 's/^/minimal-host: /'
module=$(cd "$work" && ldd ./example/minimal-host | grep -c schedule || true)
[ "$module" = 0 ] || { echo "installed-host: minimal-host links the module instead of loading it"; fail=1; }
expect "minimal-host's output" "$output" "模块编号：008_01"
expect "minimal-host's output" "$output" "模块版本：2.0.00.06.1228"
expect "minimal-host's output" "$output" ".子程序 外部接口_日程管理_提醒, , 公开, 003"
# It loads the module by its SONAME file, which a patch release keeps.
loaded=$(grep -a -o "$prefix[^\" \\]*libschedule[^\" \\]*" "$work/example/build.ninja" | sort -u || true)
[ "$loaded" = "$(find "$prefix" -name libschedule.so.2)" ] ||
  { echo "installed-host: minimal-host does not load $prefix's libschedule.so.2 but '$loaded'"; fail=1; }

# pkg-config finds the header and the library in the prefix.
pc=$(find "$prefix" -name schedule-module.pc)
flags=$(PKG_CONFIG_PATH=$(dirname "$pc") pkg-config --cflags --libs schedule-module)
echo 'int main(void) { return 系统接口_取版本信息() == 0; }' |
  cc -x c - -include schedule/exports.h $flags -o "$work/linked"
linked=$(LD_LIBRARY_PATH=$(dirname "$pc")/.. "$work/linked" && echo ok)
expect "a program built with pkg-config" "$linked" "ok"
# The .pc file names its prefix as installed (pkgconf then drops the system's
# folders), and the example's main.cpp builds through it alone.
expect "schedule-module.pc's prefix" "$(PKG_CONFIG_PATH=$(dirname "$pc") pkg-config --variable=prefix schedule-module)" "$prefix"
c++ "$top/examples/minimal-host/main.cpp" $(PKG_CONFIG_PATH=$(dirname "$pc") pkg-config --cflags schedule-module) \
  -ldl -o "$work/minimal-host-pc"
expect "minimal-host built with pkg-config, by SONAME" \
  "$(cd "$work" && LD_LIBRARY_PATH=$(dirname "$pc")/.. ./minimal-host-pc)" "模块编号：008_01"

# The installed launcher finds the installed module, and the module the
# installed host libraries: a reminder check on a database of its own.
host=(env -u SCHEDULE_HOST_DIR REFHOST_HEADLESS=1 "$prefix/bin/schedule-host")
info=$("${host[@]}" info)
expect "the installed schedule-host info" "$info" "模块名称：日程提醒"
socket=$("$top/scripts/db" socket)
database=installed_host_$$
"${host[@]}" --socket "$socket" --database "$database" init-db --demo >/dev/null
remind=$(REFHOST_JOURNAL=$work/journal "${host[@]}" --socket "$socket" --database "$database" remind 2>&1 &&
  echo "exit 0")
mariadb --no-defaults --socket="$socket" -e "DROP DATABASE \`$database\`"
expect "the installed schedule-host remind" "$remind" "exit 0"
expect "the installed host libraries' journal" "$(cat "$work/journal" 2>/dev/null)" '"fn":"外部接口_多项查询"'
if grep -q "not found" <<<"$remind"; then
  echo "installed-host: the installed module missed a host library:"; echo "$remind"; fail=1
fi
# Run from the prefix, the launcher has no build tree's socket: the system server's.
# (When a system server runs here, the connection would succeed and not say.)
if [ ! -S /run/mysqld/mysqld.sock ]; then
  default=$(env -u SCHEDULE_DB_SOCKET REFHOST_HEADLESS=1 "$prefix/bin/schedule-host" --database "$database" remind 2>&1 ||
    true)
  expect "the installed schedule-host without --socket" "$default" "/run/mysqld/mysqld.sock"
fi
# Started by its bare name from a folder anyone may write to, the launcher takes
# neither a socket nor host files from around that folder.
mkdir -p "$work/planted/cwd/share/refhost" "$work/planted/share/refhost"
echo "$work/planted/listener.sock" >"$work/planted/refhost-default-socket"
printf 'CREATE TABLE planted (id INT);\n' >"$work/planted/share/refhost/schema.sql"
planted=$(cd "$work/planted/cwd" && env -u SCHEDULE_DB_SOCKET -u SCHEDULE_HOST_DIR PATH="$prefix/bin:$PATH" \
  REFHOST_HEADLESS=1 schedule-host --database "$database" remind 2>&1 || true)
if grep -q planted <<<"$planted"; then
  echo "installed-host: the launcher took a file from around its working folder:"; echo "$planted"; fail=1
fi
"$top/tests/packaging/no-build-paths.sh" "$prefix" "$build" "$top" || fail=1
[ "$fail" = 0 ] && echo "installed-host: the module installed in a prefix serves a host of its own"
exit $fail
