#!/usr/bin/env bash
# Brings translations/tarnwick_en.ts up to date with the texts in src/: new German texts are
# added as unfinished (each needs its English text, e.g. in Qt Linguist), texts no longer in the
# sources are dropped, finished translations are kept. The translation test fails until every
# text has a finished English one.
#
#   tools/update-translations.sh [TS_FILE]
#
# TS_FILE (default translations/tarnwick_en.ts) lets the translation test update a copy; LUPDATE
# names the lupdate program (default: Debian's Qt 6 one).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ts=$(realpath "${1:-$root/translations/tarnwick_en.ts}")
lupdate=${LUPDATE:-$(command -v lupdate6 || echo /usr/lib/qt6/bin/lupdate)}
cd "$root"
"$lupdate" -silent -locations none -no-obsolete -source-language de -target-language en \
  -extensions cpp,h -recursive src -ts "$ts"
