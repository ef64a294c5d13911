#!/usr/bin/env bash
# Usage: tools/demo-session.sh BUILD_DIR COMMAND [ARGUMENT...]
#
# Runs COMMAND against the demo tenant in a throw-away home: HOME and the XDG folders point into
# a temporary folder, a private D-Bus session holds an unlocked throw-away keyring, the demo
# tenant (BUILD_DIR/tarnwick-demo-tenant) serves on 127.0.0.1 and has registered the system
# "Demo" in $HOME/.tarnwick, its secret in that keyring. The user's own ~/.tarnwick and keyring
# are never touched. When COMMAND ends, the tenant stops and the folder is removed; the exit
# status is COMMAND's.
#
# COMMAND sees TARNWICK_DEMO_URL (the tenant's base URL), TARNWICK_DEMO_LOG (its request log:
# one line per request, "METHOD TARGET STATUS") and TARNWICK_DEMO_PID (its process).
set -euo pipefail

if [ "${TARNWICK_DEMO_INSIDE:-}" != 1 ]; then
  build=$(cd "$1" && pwd)
  shift
  [ -x "$build/tarnwick-demo-tenant" ] || { echo "missing $build/tarnwick-demo-tenant" >&2; exit 1; }
  demo_root=$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-demo.XXXXXX")
  trap 'rm -rf "$demo_root"' EXIT
  trap 'exit 130' INT TERM HUP
  # The display keeps working with another HOME and runtime folder.
  if [ -n "${WAYLAND_DISPLAY:-}" ] && [ "${WAYLAND_DISPLAY#/}" = "$WAYLAND_DISPLAY" ]; then
    export WAYLAND_DISPLAY="${XDG_RUNTIME_DIR:-/run/user/$(id -u)}/$WAYLAND_DISPLAY"
  fi
  if [ -z "${XAUTHORITY:-}" ] && [ -f "$HOME/.Xauthority" ]; then
    export XAUTHORITY="$HOME/.Xauthority"
  fi
  export HOME="$demo_root/home" XDG_CONFIG_HOME="$demo_root/config" \
    XDG_DATA_HOME="$demo_root/data" XDG_CACHE_HOME="$demo_root/cache" \
    XDG_STATE_HOME="$demo_root/state" XDG_RUNTIME_DIR="$demo_root/run"
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME" \
    "$XDG_RUNTIME_DIR"
  chmod 700 "$demo_root" "$XDG_RUNTIME_DIR"
  export TARNWICK_DEMO_INSIDE=1 TARNWICK_DEMO_BUILD="$build" TARNWICK_DEMO_ROOT="$demo_root"
  # Not exec: the trap above removes the folder once the session has ended.
  status=0
  # The bus daemon's complaint that it may not raise its file limit (as root) is noise here.
  dbus-run-session -- "${BASH_SOURCE[0]}" "$@" 2> >(grep --line-buffered -v 'Failed to set fd limit' >&2) ||
    status=$?
  exit "$status"
fi

# Inside the private D-Bus session.
echo -n throwaway | gnome-keyring-daemon --unlock --components=secrets >/dev/null

export TARNWICK_DEMO_LOG="$TARNWICK_DEMO_ROOT/requests.log"
ready="$TARNWICK_DEMO_ROOT/tenant.ready"
"$TARNWICK_DEMO_BUILD/tarnwick-demo-tenant" --settings "$HOME/.tarnwick" \
  --request-log "$TARNWICK_DEMO_LOG" --ready-file "$ready" &
tenant=$!
trap 'kill "$tenant" 2>/dev/null; wait "$tenant" 2>/dev/null || true' EXIT
trap 'exit 130' INT TERM HUP
for _ in $(seq 300); do
  [ -s "$ready" ] && break
  kill -0 "$tenant" 2>/dev/null || { echo "the demo tenant did not start" >&2; exit 1; }
  sleep 0.1
done
[ -s "$ready" ] || { echo "the demo tenant did not get ready within 30 s" >&2; exit 1; }
TARNWICK_DEMO_URL=$(cat "$ready")
# The tenant's process, for its signals (SIGHUP resets it, SIGUSR1 leaves a flow with unsaved
# changes).
TARNWICK_DEMO_PID=$tenant
export TARNWICK_DEMO_URL TARNWICK_DEMO_PID

status=0
"$@" || status=$?
exit "$status"
