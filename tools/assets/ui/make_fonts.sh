#!/usr/bin/env bash
# Copies the game's two fonts, unmodified, from Debian's font packages into data/fonts together
# with their licences, and writes the font catalogue. Entry 0 serves the Latin-script languages
# (Vietnamese included), entry 1 Russian: Andika keeps the Cyrillic letter forms that children
# learn at school, where Comfortaa draws и and т like Latin u and m.
# Needs: fonts-comfortaa, fonts-sil-andika (scripts/setup assets).
set -euo pipefail
root="$(cd "$(dirname "$0")/../../.." && pwd)"
out="$root/data/fonts"
mkdir -p "$out"

install -m 644 /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf "$out/Comfortaa-Bold.ttf"
zcat /usr/share/doc/fonts-comfortaa/OFL.txt.gz > "$out/Comfortaa-OFL.txt"

install -m 644 /usr/share/fonts/truetype/andika/Andika-Bold.ttf "$out/Andika-Bold.ttf"
# Debian ships Andika's licence inside its copyright file: take the OFL paragraph and undo the
# file format's indentation (" ." stands for an empty line).
# The stand-alone licence paragraph is the one that follows an empty line.
awk 'prev == "" && /^License: OFL-1.1-RFN$/ { on = 1; next }
     on && /^[^ ]/ { exit }
     on { sub(/^ /, ""); if ($0 == ".") $0 = ""; print }
     { prev = $0 }' \
  /usr/share/doc/fonts-sil-andika/copyright > "$out/Andika-OFL.txt"
[ -s "$out/Andika-OFL.txt" ] || { echo "make_fonts: Andika licence not found" >&2; exit 1; }

printf '{"fonts":["fonts/Comfortaa-Bold.ttf","fonts/Andika-Bold.ttf"]}\n' > "$root/data/catalogues/fonts.json"
echo "make_fonts: wrote $(ls "$out" | wc -l) files"
