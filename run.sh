#!/usr/bin/env bash
# Sets the machine up, builds Tarnwick in Release mode and starts it.
#
#   ./run.sh          Tarnwick with your own settings (~/.tarnwick) and credential store
#   ./run.sh --demo   Tarnwick against a demo tenant on this machine, in a throw-away home
#                     folder and keyring that are removed again when the window closes
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cd "$root"

demo=false
if [ "${1:-}" = "--demo" ]; then
  demo=true
  shift
fi

if $demo; then
  tools/setup.sh --demo
else
  tools/setup.sh
fi

build="$root/build/release"
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"

if $demo; then
  cat <<'TEXT'
Demo: a demo tenant runs on this machine, and Tarnwick opens with the system "Demo" in a
throw-away home folder and keyring (your own ~/.tarnwick and keyring stay untouched).
Choose a package on the left, then an integration flow. Closing the window stops the demo.
TEXT
  exec tools/demo-session.sh "$build" "$build/tarnwick" "$@"
fi
exec "$build/tarnwick" "$@"
