#!/usr/bin/env bash
# Makes every interface asset of the game: fonts, the knob template, the sprites and their README.
# Usage: tools/assets/ui/make_ui.sh [CONTACT_SHEET.png]   (the sheet is for looking, not shipped)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
"$here/make_fonts.sh"
/usr/bin/python3 "$here/make_knob.py" "$root/data/sprites/knob.png"
if [ $# -ge 1 ]; then
  /usr/bin/python3 "$here/make_sprites.py" "$root/data/sprites" --sheet "$1"
else
  /usr/bin/python3 "$here/make_sprites.py" "$root/data/sprites"
fi
