#!/usr/bin/env bash
# Brings a Debian 12 machine to the point where Tarnwick builds (with --tests: its tests run; with
# --demo: its demo runs): installs the missing apt packages and fetches the icon set. A ready
# machine installs nothing.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev qtkeychain-qt6-dev libsecret-1-0
  libzip-dev zipcmp zipmerge ziptool libcurl4-openssl-dev nlohmann-json3-dev
  libcpp-httplib-dev libssl-dev libsqlite3-dev
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
  # Qt's own texts ("Ja", "Nein", context menus) in the user's language.
  qt6-translations-l10n
)
# npm fetches the icon set; the machine's own Node.js may already bring it.
command -v npm >/dev/null 2>&1 || packages+=(npm)
# The demo runs in a private D-Bus session with a throw-away keyring.
demo_packages=(gnome-keyring dbus dbus-x11)
case "${1:-}" in
  --tests)
    packages+=(
      libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev clang-format
      "${demo_packages[@]}" xvfb xdotool imagemagick
    )
    ;;
  --demo)
    packages+=("${demo_packages[@]}")
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Font Awesome 5.15.4 Free, taken by package name; only the solid SVGs and the licence are kept.
fa_dir="$root/third_party/fontawesome"
if [ ! -f "$fa_dir/svgs/solid/broom.svg" ]; then
  tmp=$(mktemp -d)
  (cd "$tmp" && npm pack --silent @fortawesome/fontawesome-free@5.15.4 >/dev/null)
  tar -xzf "$tmp"/fortawesome-fontawesome-free-5.15.4.tgz -C "$tmp" package/svgs/solid package/LICENSE.txt
  rm -rf "$fa_dir"
  mkdir -p "$fa_dir/svgs"
  mv "$tmp/package/svgs/solid" "$fa_dir/svgs/solid"
  mv "$tmp/package/LICENSE.txt" "$fa_dir/LICENSE.txt"
  rm -rf "$tmp"
fi
