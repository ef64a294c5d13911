#!/usr/bin/env bash
# Sets the machine up, builds every target with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs the whole test suite. Exits non-zero on any failure; the last line is CTest's summary.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cd "$root"

tools/setup.sh --tests

# The project's code builds without a warning (warnings are errors here).
build="$root/build/test"
cmake --preset test >/dev/null
cmake --build --preset test --target format-check
cmake --build --preset test -j "$(nproc)"

# The tenant client's concurrency (one session, many threads), once more under ThreadSanitizer.
# The worker suite builds there too, but Qt itself is not instrumented, so its thread ends and
# queued signals show as races that are not; run it by hand with tests/tsan.supp.
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$(nproc)"
TSAN_OPTIONS="halt_on_error=1 suppressions=$root/tests/tsan.supp" \
  "$root/build/tsan/tests/tenant/tarnwick_tenant_tests" --gtest_brief=1

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"

# The credential-store test talks to a real Secret Service: a private D-Bus session with an
# unlocked gnome-keyring whose data lives in a throw-away folder.
keyring_home=$(mktemp -d)
trap 'rm -rf "$keyring_home"' EXIT
export XDG_DATA_HOME="$keyring_home/data" XDG_RUNTIME_DIR="$keyring_home/run"
mkdir -p "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
dbus-run-session -- sh -c '
  echo -n throwaway | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  ctest --test-dir "$0" --output-on-failure -j "$(nproc)"
' "$build"
