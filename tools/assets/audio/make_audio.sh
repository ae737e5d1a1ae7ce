#!/usr/bin/env bash
# Makes every sound of the game into data/sounds and writes the sound catalogue.
# Catalogue order is fixed by the game: music 0 menus, 1 jigsaw play (a list: the tunes the game
# chooses from for each puzzle); effects 0 snap, 1 level
# complete, 2 collect, 3 pick up, 4 coin flight, 5 reward wait (looped), 6 and 7 spare (pop,
# whoosh), 8 camera shutter, 9 refusal.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
/usr/bin/python3 "$here/make_effects.py" "$root/data/sounds"
/usr/bin/python3 "$here/make_music.py" "$root/data/sounds"
cat > "$root/data/catalogues/sounds.json" <<'JSON'
{
  "music": ["sounds/music_menu.ogg", ["sounds/music_jigsaw.ogg", "sounds/music_jigsaw_2.ogg"]],
  "effects": ["sounds/snap.ogg", "sounds/level_complete.ogg", "sounds/collect.ogg",
              "sounds/pick_up.ogg", "sounds/coin_flight.ogg", "sounds/reward_loop.ogg",
              "sounds/pop.ogg", "sounds/whoosh.ogg", "sounds/camera_shutter.ogg",
              "sounds/refusal.ogg"],
  "click": "sounds/click.ogg",
  "altClicks": ["sounds/click_wood.ogg", "sounds/click_bubble.ogg"]
}
JSON
/usr/bin/python3 "$here/check_mix.py"
