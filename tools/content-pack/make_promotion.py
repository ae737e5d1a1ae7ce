#!/usr/bin/python3
"""Writes a sample in-house promotion, exactly as the game fetches it, into a directory.

  /usr/bin/python3 tools/content-pack/make_promotion.py --out DIR

Needs only Debian's python3-pil and the interface font committed in data/fonts; the picture is
drawn here, nothing is downloaded. Deterministic: a rerun writes the same files.

Layout written (serve DIR as the promotion server's path, /wp-content/uploads/AdManager/):
  DIR/vavavir_ezirirovareva_dorizo.txt  the index: "number;id" with no line break (a line break
                                         would become part of the id)
  DIR/<id>.png                           the promoted app's picture, 800 x 500 RGB PNG
The promoted app is one of the maker's apps of data/catalogues/moreapps.json; with no third
field in the index, Now opens its store page "market://details?id=<id>".
"""
import argparse
import math
import os

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
FONT = os.path.normpath(os.path.join(HERE, "..", "..", "data", "fonts", "Comfortaa-Bold.ttf"))

NUMBER = 1
APP_ID = "com.puzzlebox.zoomyletters"
TITLE = "Zoomy Letters"
SIZE = (800, 500)


def draw_picture(path):
    w, h = SIZE
    img = Image.new("RGB", SIZE)
    d = ImageDraw.Draw(img)
    # Sky from light blue at the top to pale yellow at the bottom.
    for y in range(h):
        t = y / (h - 1)
        d.line([(0, y), (w, y)], fill=(int(120 + 130 * t), int(200 + 40 * t), int(250 - 60 * t)))
    # Rolling green hills.
    for base, amp, colour in ((400, 30, (120, 200, 90)), (440, 22, (80, 175, 70))):
        points = [(x, base - amp * math.sin(x / 90.0 + base)) for x in range(0, w + 10, 10)]
        d.polygon(points + [(w, h), (0, h)], fill=colour)
    # A smiling sun.
    cx, cy, r = 680, 95, 55
    for k in range(12):
        a = k * math.pi / 6
        d.line([(cx + (r + 10) * math.cos(a), cy + (r + 10) * math.sin(a)),
                (cx + (r + 35) * math.cos(a), cy + (r + 35) * math.sin(a))], fill=(255, 190, 40), width=10)
    d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=(255, 215, 60), outline=(240, 160, 30), width=5)
    d.ellipse([cx - 22, cy - 15, cx - 10, cy - 3], fill=(60, 50, 90))
    d.ellipse([cx + 10, cy - 15, cx + 22, cy - 3], fill=(60, 50, 90))
    d.arc([cx - 25, cy - 10, cx + 25, cy + 28], 20, 160, fill=(60, 50, 90), width=5)
    # Big round letter blocks zooming along the hills, each with a speed trail.
    font = ImageFont.truetype(FONT, 96)
    blocks = (("A", (240, 90, 90)), ("B", (250, 160, 50)), ("C", (90, 170, 240)), ("D", (170, 110, 220)))
    places = [(90 + i * 165, 230 + (20 if i % 2 else 0)) for i in range(len(blocks))]
    for x, y in places:  # trails first, so no trail crosses a block
        for t in range(3):
            d.rounded_rectangle([x - 60 - 12 * t, y + 35 + 28 * t, x - 15, y + 45 + 28 * t], 5, fill=(255, 255, 255))
    for (letter, colour), (x, y) in zip(blocks, places):
        d.rounded_rectangle([x, y, x + 130, y + 130], 28, fill=colour, outline=(60, 50, 90), width=6)
        d.text((x + 65, y + 68), letter, font=font, fill=(255, 255, 255), anchor="mm")
    # The app's name on a white ribbon.
    title_font = ImageFont.truetype(FONT, 64)
    d.rounded_rectangle([130, 400, 670, 480], 38, fill=(255, 255, 255), outline=(60, 50, 90), width=5)
    d.text((400, 442), TITLE, font=title_font, fill=(60, 50, 110), anchor="mm")
    img.save(path, optimize=False, compress_level=6)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--out", required=True, help="directory served as the promotion server's path")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    with open(os.path.join(args.out, "vavavir_ezirirovareva_dorizo.txt"), "w", encoding="ascii", newline="") as f:
        f.write("%d;%s" % (NUMBER, APP_ID))
    draw_picture(os.path.join(args.out, APP_ID + ".png"))


if __name__ == "__main__":
    main()
