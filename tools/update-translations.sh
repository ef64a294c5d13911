#!/usr/bin/env bash
# Brings the catalogues in translations/ up to date with the texts in src/: new texts are added
# as unfinished, texts no longer in the sources are dropped, finished translations are kept.
# tarnwick_en.ts holds every text (each needs its English text, e.g. in Qt Linguist);
# tarnwick_de.ts holds only the texts with a count (%n), whose German singular and plural forms
# it gives. The translation test fails until every entry is finished.
#
#   tools/update-translations.sh [TS_FILE...]
#
# TS_FILE (default: both catalogues) lets the translation test update a copy; a file whose name
# ends in _de.ts is the German plural catalogue. LUPDATE names the lupdate program (default:
# Debian's Qt 6 one).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
lupdate=${LUPDATE:-$(command -v lupdate6 || echo /usr/lib/qt6/bin/lupdate)}
files=("$@")
[ ${#files[@]} -gt 0 ] || files=("$root/translations/tarnwick_en.ts" "$root/translations/tarnwick_de.ts")
for file in "${files[@]}"; do
  ts=$(realpath "$file")
  case "$ts" in
    *_de.ts) options=(-pluralonly -target-language de) ;;
    *) options=(-target-language en) ;;
  esac
  (cd "$root" && "$lupdate" -silent -locations relative -no-obsolete -source-language de \
    "${options[@]}" -extensions cpp,h -recursive src -ts "$ts")
done
