#!/usr/bin/env bash
# The module's and the host's windows on an X desktop with a window manager:
# for each screen (1024 x 600, and 1400 x 900 at 200 %) the schedule window, the
# grid print preview (Ctrl+P), the help window (F1) and the entry dialog (Ctrl+N)
# are opened by real key events (and, after a search, the print settings and the
# list's preview with every column), and each window's frame, as the X server has it
# (client geometry from xwininfo, frame extents from xprop), must lie inside the
# screen. Escape closes the preview, the help window and the entry dialog.
# On each screen DESKTOP_WINDOW_TESTS then checks the main window from inside:
# the followed list's header and three whole rows, no control cut, the tool bar's
# captions by the width in device-independent pixels.
# DESKTOP_PICTURES=DIR keeps a picture of each window there.
#   frames.sh SCHEDULE_HOST DESKTOP_GRAB DESKTOP_WINDOW_TESTS
set -euo pipefail
host=$1
grab=$2
windowtests=$3
top=$(cd "$(dirname "$0")/../.." && pwd)
for tool in Xvfb openbox xdotool xwininfo xprop; do
  command -v "$tool" >/dev/null || { echo "frames.sh: $tool is missing (scripts/deps --for test)" >&2; exit 1; }
done
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  mariadb --socket="$("$top/scripts/db" socket)" -e "DROP DATABASE IF EXISTS \`$database\`" >/dev/null 2>&1 || true
  rm -rf "$work"
}
database=schedule_desktop_$$
trap cleanup EXIT
export QT_QPA_PLATFORM=xcb
export REFHOST_SERVER_TIME="2026-12-16 10:00:00"
unset REFHOST_HEADLESS
"$host" --database "$database" init-db --demo >/dev/null
failed=0

# Starts Xvfb at the size and openbox on it; sets DISPLAY.
start_desktop() {
  local size=$1 fifo=$work/display-$1
  : >"$fifo"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$fifo" 2>"$work/xvfb-$size.log" &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$fifo" ] && break; sleep 0.1; done
  [ -s "$fifo" ] || { echo "frames.sh: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$fifo")"
  openbox --sm-disable >"$work/openbox-$size.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  echo "frames.sh: openbox did not start" >&2
  exit 1
}

# The visible window whose title matches, waiting for it up to 20 s.
window_named() {
  local id
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

gone() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

# "x y width height" of a window's frame: its client area grown by the frame
# extents the window manager put on it.
frame_of() {
  local info x y w h extents l r t b
  info=$(xwininfo -id "$1")
  x=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
  y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
  w=$(awk '/^ *Width:/ {print $NF}' <<<"$info")
  h=$(awk '/^ *Height:/ {print $NF}' <<<"$info")
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
  IFS=, read -r l r t b <<<"${extents:-0,0,0,0}"
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b)) $l,$r,$t,$b"
}

# Waits until the window manager has framed the window and the module has fitted it.
settled_frame() {
  local last="" now
  for _ in $(seq 30); do
    sleep 0.2
    now=$(frame_of "$1")
    [ "$now" = "$last" ] && { echo "$now"; return; }
    last=$now
  done
  echo "$now"
}

check_window() {
  local what=$1 title=$2 screen=$3 sw=${3%x*} sh=${3#*x} id frame x y w h extents
  if ! id=$(window_named "$title"); then
    echo "FAIL $screen $what: no window titled \"$title\"" >&2
    failed=1
    return 1
  fi
  read -r x y w h extents <<<"$(settled_frame "$id")"
  local verdict=inside
  if [ "$x" -lt 0 ] || [ "$y" -lt 0 ] || [ $((x + w)) -gt "$sw" ] || [ $((y + h)) -gt "$sh" ]; then
    verdict=OUTSIDE
    failed=1
  fi
  if [ "$extents" = "0,0,0,0" ]; then
    verdict="$verdict, but unframed"
    failed=1
  fi
  echo "$screen${scale:+ at $scale}: $what frame ${w}x${h}+${x}+${y} (extents l,r,t,b $extents): $verdict"
  if [ -n "${DESKTOP_PICTURES:-}" ]; then
    mkdir -p "$DESKTOP_PICTURES"
    "$grab" "$DESKTOP_PICTURES/$what-$screen${scale:+-x$scale}.png" || true
  fi
  echo "$id"  >"$work/last-id"
}

press() {
  xdotool key --clearmodifiers "$1"
  sleep 0.3
}

# The key opens a window of the title: it lies inside the screen, and Escape closes
# it; the focus goes back to the schedule window.
opened_by() {
  local key=$1 what=$2 title=$3 screen=$4 main=$5 id
  press "$key"
  if check_window "$what" "$title" "$screen"; then
    id=$(cat "$work/last-id")
    xdotool getwindowname "$id" >"$work/$what-title" 2>/dev/null || true
    xdotool windowactivate --sync "$id" 2>/dev/null || true
    press Escape
    gone "$title" || { echo "FAIL $screen: Escape left the $what window open" >&2; failed=1; }
  fi
  xdotool windowactivate --sync "$main" 2>/dev/null || true
}

run_screen() {
  local screen=$1
  start_desktop "$screen"
  "$host" --database "$database" --staff 1001 open >"$work/host-$screen.log" 2>&1 &
  local hostpid=$!
  pids+=($hostpid)
  check_window main "日程安排" "$screen" || { echo "the host said:" >&2; cat "$work/host-$screen.log" >&2; return; }
  local main id
  main=$(cat "$work/last-id")
  xdotool windowactivate --sync "$main" 2>/dev/null || true
  sleep 0.5

  opened_by ctrl+p grid-preview "^打印预览" "$screen" "$main"
  opened_by ctrl+n entry "^新建日程" "$screen" "$main"
  # A search from the box the window opens in fills the query list; Ctrl+P there
  # opens the print settings (the list's preview is the same preview window as
  # the grid's, with the same fit).
  xdotool type --delay 50 "会"
  press Return
  sleep 1
  opened_by ctrl+p print-settings "^打印预览设置" "$screen" "$main"
  # The list's preview: in the print settings every column (行列设置, 全选), then
  # Return (打印预览, the default button). Escape closes it, and then the settings.
  press ctrl+p
  if id=$(window_named "^打印预览设置"); then
    settled_frame "$id" >/dev/null
    xdotool windowactivate --sync "$id" 2>/dev/null || true
    press ctrl+Tab
    press Tab
    press space
    press Return
    if check_window list-preview "^打印预览$" "$screen"; then
      xdotool windowactivate --sync "$(cat "$work/last-id")" 2>/dev/null || true
      press Escape
      gone "^打印预览$" || { echo "FAIL $screen: Escape left the list preview open" >&2; failed=1; }
    fi
    if id=$(xdotool search --onlyvisible --name "^打印预览设置" 2>/dev/null | tail -n1) && [ -n "$id" ]; then
      xdotool windowactivate --sync "$id" 2>/dev/null || true
      press Escape
    fi
  else
    echo "FAIL $screen: Ctrl+P opened no print settings for the list" >&2
    failed=1
  fi
  xdotool windowactivate --sync "$main" 2>/dev/null || true
  opened_by F1 help "^帮助 - " "$screen" "$main"
  [ "$(cat "$work/help-title" 2>/dev/null)" = "帮助 - 日程安排" ] ||
    { echo "FAIL $screen: help window titled \"$(cat "$work/help-title" 2>/dev/null)\"" >&2; failed=1; }
  press ctrl+q
  for _ in $(seq 50); do kill -0 "$hostpid" 2>/dev/null || break; sleep 0.1; done
  kill "$hostpid" 2>/dev/null || true
  if ! "$windowtests" >"$work/window-tests-$screen.log" 2>&1; then
    echo "FAIL $screen: the main window's checks on the desktop:" >&2
    cat "$work/window-tests-$screen.log" >&2
    failed=1
  fi
  grep -E '^(screen|followed|tool bar) ' "$work/window-tests-$screen.log" || true
}

scale="" run_screen 1024x600
export QT_SCALE_FACTOR=2
scale=2 run_screen 1400x900
exit $failed
