#!/usr/bin/python3
"""Makes every picture the game ships, and the catalogues that list them.

  /usr/bin/python3 tools/assets/pictures/make_pictures.py [--only modes|pairs|builder] [--sheet OUT.png]

Needs python3-pil and the committed parts (import_clipart.py makes those). Deterministic: the same
files every run. Paths in the catalogues are relative to the data folder.

data/catalogues/modes.json — the pictures built into the app for each themed mode:
  {"width": 650, "height": 600,
   "modes": [{"mode": <EMode value>, "key": "fantasy", "pictures": ["pictures/modes/fantasy/1.png", ...]}, ...]}
  Twelve modes (EMode 0-10 and 13), four pictures each, all 650 x 600 RGB PNG: the first four
  scenes of each pack's plan (art.plan), each around a main subject, in one style per pack. What
  each is made of goes to scenes.json beside this tool (see write_scenes), for the tests.

data/catalogues/pairs.json — the spot-the-difference pairs (see spot.py for how they are made):
  {"origin": "bottom-left",
   "pairs": [{"a": "pictures/spot/1a.png", "b": "pictures/spot/1b.png", "width": 900, "height": 700,
              "edits": [{"kind": "removed", "x": .., "y": .., "w": .., "h": ..}, ...]}, ...]}
  Edit boxes are in picture pixels with the origin at the bottom-left corner and y up (the game's
  pixel order): x, y is the box's bottom-left pixel. Kinds: part_missing, part_added, pattern,
  recoloured, removed. a and b differ only inside the boxes; each box holds one change a child
  can see, at least 60 px each way (check_pairs.py checks them with the game's detector).

data/catalogues/builder.json — the scene builder's backgrounds and their sticker categories
(see builder.py):
  {"width": 1600, "height": 900,
   "backgrounds": [{"key": "meadow", "picture": "pictures/builder/bg/meadow.png",
                    "categories": [{"key": "animals", "icon": "pictures/builder/stickers/cow.png",
                                    "stickers": ["pictures/builder/stickers/cow.png", ...]}, ...]}, ...]}
  Backgrounds are 1600 x 900 RGB PNG; stickers RGBA PNG, trimmed to their drawing, long side 256 px,
  shared between backgrounds.
"""
import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import art  # noqa: E402
import themes  # noqa: E402

DATA = art.DATA_DIR
PICTURE_SIZE = (650, 600)
APP_PICTURES_PER_MODE = 4


def write_json(path, obj):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(obj, f, indent=1)
        f.write("\n")


def mode_picture(theme, key, n, size=PICTURE_SIZE):
    """Built-in picture n (from 1) of a mode: the first scenes of its pack's plan (the server's
    pictures follow them, see tools/content-pack/make_pack.py)."""
    return art.compose(theme, "%s-app-%d" % (key, n), size, index=n - 1)


def make_modes():
    import check_scenes
    entries, scenes, faults, made = [], [], [], []
    for mode, key, _folder, theme in themes.MODES:
        pictures = []
        for n in range(1, APP_PICTURES_PER_MODE + 1):
            rel = "pictures/modes/%s/%d.png" % (key, n)
            img, placed, scene = mode_picture(theme, key, n)
            items = check_scenes.items_of(placed)
            faults += ["%s: %s" % (rel, f) for f in check_scenes.scene_faults(items, scene, theme.style, PICTURE_SIZE, img)]
            made.append((img, rel))
            pictures.append(rel)
            scenes.append({"picture": rel, "mode": key, "subject": scene.subject, "setting": scene.setting,
                           "time": scene.time, "items": [[name, role] + list(box) for name, role, box in items]})
        entries.append({"mode": mode, "key": key, "pictures": pictures})
    if faults:
        sys.exit("level pictures break the scene rules (nothing written):\n" + "\n".join(faults))
    for img, rel in made:
        art.save_png(img, os.path.join(DATA, rel), palette=True)
    write_json(os.path.join(DATA, "catalogues", "modes.json"),
               {"width": PICTURE_SIZE[0], "height": PICTURE_SIZE[1], "modes": entries})
    write_scenes(scenes)


def write_scenes(scenes):
    """scenes.json, next to this tool: what each level picture is made of, one picture a line, for
    the tests that hold the pictures to the scene rules:
      {"width": 650, "height": 600, "margin": 0.04, "max_copies": 2,
       "pictures": [{"picture": "pictures/modes/fantasy/1.png", "mode": "fantasy", "subject": "castle_pink",
                     "setting": "fantasy", "time": "day",
                     "items": [[name, role, x0, y0, x1, y1], ...]}, ...]}
    Boxes in picture pixels from the top-left, x1 and y1 exclusive; role is subject, company, sky
    or filler. Each drawing's style and size are in styles.txt."""
    head = {"width": PICTURE_SIZE[0], "height": PICTURE_SIZE[1], "margin": art.MARGIN, "max_copies": art.MAX_COPIES}
    text = json.dumps(head)[:-1] + ', "pictures": [\n'
    text += ",\n".join(json.dumps(s, separators=(",", ":")) for s in scenes)
    with open(os.path.join(HERE, "scenes.json"), "w", encoding="utf-8") as f:
        f.write(text + "\n]}\n")


def contact_sheet(out_path):
    """Every picture and sticker the catalogues name, small, on one sheet, for a look by eye."""
    from PIL import Image, ImageDraw
    files = []
    cat = os.path.join(DATA, "catalogues")
    if os.path.exists(os.path.join(cat, "modes.json")):
        for m in json.load(open(os.path.join(cat, "modes.json")))["modes"]:
            files += m["pictures"]
    if os.path.exists(os.path.join(cat, "pairs.json")):
        for p in json.load(open(os.path.join(cat, "pairs.json")))["pairs"]:
            files += [p["a"], p["b"]]
    if os.path.exists(os.path.join(cat, "builder.json")):
        seen = set()
        for b in json.load(open(os.path.join(cat, "builder.json")))["backgrounds"]:
            files.append(b["picture"])
            for c in b["categories"]:
                for s in c["stickers"]:
                    if s not in seen:
                        seen.add(s)
                        files.append(s)
    cell, cols = 160, 12
    rows = (len(files) + cols - 1) // cols
    sheet = Image.new("RGB", (cols * cell, rows * cell), (225, 225, 225))
    draw = ImageDraw.Draw(sheet)
    for i, rel in enumerate(files):
        img = Image.open(os.path.join(DATA, rel)).convert("RGBA")
        img.thumbnail((cell - 6, cell - 18))
        x, y = (i % cols) * cell, (i // cols) * cell
        sheet.paste(img, (x + 3, y + 2), img)
        draw.text((x + 3, y + cell - 14), rel.split("pictures/")[-1][-26:], fill=(120, 0, 0))
    sheet.save(out_path)
    print("contact sheet: %d files -> %s" % (len(files), out_path))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--only", choices=["modes", "pairs", "builder"])
    ap.add_argument("--sheet", help="also write a contact sheet of everything to this PNG file")
    args = ap.parse_args()
    if args.only in (None, "builder"):
        import builder
        builder.make_builder(DATA)
    if args.only in (None, "modes"):
        make_modes()
    if args.only in (None, "pairs"):
        import spot
        spot.make_pairs(DATA)
    if args.sheet:
        contact_sheet(args.sheet)


if __name__ == "__main__":
    main()
