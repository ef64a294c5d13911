#!/usr/bin/env bash
# Usage: run_end_to_end.sh BUILD_DIR SCREENSHOT_DIR
#
# Starts a virtual X display, the demo tenant and the real tarnwick program in a throw-away home
# (tools/demo-session.sh), and walks through the job with real key presses and clicks
# (drive_window.sh). Exits 77, which CTest counts as skipped, where a tool it needs is missing.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "$1" && pwd)
shots=$2

for tool in Xvfb xdotool import convert compare dbus-run-session gnome-keyring-daemon; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: the end-to-end test needs $tool (tools/setup.sh --tests installs it)"
    exit 77
  fi
done

rm -rf "$shots"
mkdir -p "$shots"

display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$display_file" 2>"$shots/xvfb.log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null || true; rm -f "$display_file"' EXIT
for _ in $(seq 100); do
  [ -s "$display_file" ] && break
  sleep 0.1
done
[ -s "$display_file" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$display_file")"
for _ in $(seq 100); do
  xdotool getdisplaygeometry >/dev/null 2>&1 && break
  sleep 0.1
done
xdotool getdisplaygeometry >/dev/null 2>&1 || { echo "cannot reach the display $DISPLAY" >&2; exit 1; }
# The test suite's own platform choice must not reach the program under test.
export QT_QPA_PLATFORM=xcb

status=0
"$root/tools/demo-session.sh" "$build" "$here/drive_window.sh" "$build/tarnwick" "$shots" || status=$?
echo "Screenshots: $shots"
exit "$status"
