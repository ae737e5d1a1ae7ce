#!/usr/bin/python3
"""Imports the clip art named in allowlist.txt and renders every drawing into a part.

Needs (at import time only): openclipart-svg, librsvg2-bin (rsvg-convert), python3-pil.

  /usr/bin/python3 tools/assets/pictures/import_clipart.py [--from-copies]

For each allowlist line "<name> <path>":
  - copies the package's SVG, gzip-compressed, to svg/<name>.svgz (skipped with --from-copies,
    which renders the committed copies, so the package is not needed to re-render),
  - reads its dc:creator and dc:title into svg/credits.json,
  - renders it with rsvg-convert, trims it to its drawing (many files are a whole page with a
    small drawing: the drawing's box is measured on a first render and the file rendered again
    at the zoom that gives the wanted size) and writes parts/<name>.png, RGBA, the drawing's long
    side PART_SIZE pixels. Drawings the scene builder offers as stickers go to
    data/pictures/builder/stickers/<name>.png instead: the sticker is the part.
Our own drawings (drawn.py) are written to svg/drawn_<name>.svgz and rendered the same way.

The parts are committed: every picture tool composes from them with PIL alone.
"""
import argparse
import gzip
import json
import os
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import art  # noqa: E402
import builder  # noqa: E402
import drawn  # noqa: E402

CLIPART_ROOT = "/usr/share/openclipart/svg"
SVG_DIR = os.path.join(HERE, "svg")
PARTS_DIR = os.path.join(HERE, "parts")
PART_SIZE = 256
ALPHA_CUT = 8  # alpha at or below this counts as empty when trimming


def read_allowlist():
    entries = []
    with open(os.path.join(HERE, "allowlist.txt"), encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            name, path = line.split()
            entries.append((name, path))
    return entries


STICKERS = builder.sticker_names()


def part_path(name):
    return os.path.join(art.STICKERS_DIR if name in STICKERS else PARTS_DIR, name + ".png")


def write_svgz(path, data):
    # mtime 0 and no file name in the header, so a rerun writes the same bytes
    with open(path, "wb") as raw:
        with gzip.GzipFile(filename="", mode="wb", fileobj=raw, mtime=0, compresslevel=9) as f:
            f.write(data)


def metadata(svg_text):
    def agent(tag):
        m = re.search(r"<dc:%s>\s*<cc:Agent[^>]*>\s*<dc:title>(.*?)</dc:title>" % tag, svg_text, re.S)
        return m.group(1).strip() if m else ""
    m = re.search(r"<cc:Work[^>]*>.*?<dc:title>(.*?)</dc:title>", svg_text, re.S)
    return {"creator": agent("creator"), "title": m.group(1).strip() if m else ""}


def links_external_image(svg_text):
    return bool(re.search(r"<(svg:)?image\b", svg_text)) or bool(
        re.search(r"xlink:href=\"(?!#|data:)", svg_text))


def render(svg_path, width, out_png):
    subprocess.run(["rsvg-convert", "-w", str(width), "-a", "-f", "png", "-o", out_png, svg_path],
                   check=True, stderr=subprocess.DEVNULL, timeout=120)
    return Image.open(out_png).convert("RGBA")


def drawing_box(img):
    alpha = img.getchannel("A").point(lambda a: 255 if a > ALPHA_CUT else 0)
    return alpha.getbbox()


def render_part(svg_path, out_png):
    with tempfile.TemporaryDirectory() as tmp:
        probe_w = 1024
        img = render(svg_path, probe_w, os.path.join(tmp, "probe.png"))
        box = drawing_box(img)
        if box is None:
            raise RuntimeError("%s draws nothing" % svg_path)
        long_side = max(box[2] - box[0], box[3] - box[1])
        # Render again so the drawing alone is a little larger than the part, then shrink.
        width = max(64, int(probe_w * PART_SIZE * 1.25 / long_side))
        if width > 16000:
            raise RuntimeError("%s: drawing too small on its page" % svg_path)
        img = render(svg_path, width, os.path.join(tmp, "big.png"))
        box = drawing_box(img)
        img = img.crop(box)
        scale = PART_SIZE / max(img.size)
        img = img.resize((max(1, round(img.size[0] * scale)), max(1, round(img.size[1] * scale))),
                         Image.LANCZOS)
        img.save(out_png, optimize=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--from-copies", action="store_true",
                    help="render the committed SVG copies instead of the package's files")
    args = ap.parse_args()
    os.makedirs(SVG_DIR, exist_ok=True)
    os.makedirs(PARTS_DIR, exist_ok=True)
    os.makedirs(art.STICKERS_DIR, exist_ok=True)

    credits = {}
    jobs = []
    for name, path in read_allowlist():
        dst = os.path.join(SVG_DIR, name + ".svgz")
        if not args.from_copies:
            with open(os.path.join(CLIPART_ROOT, path), "rb") as f:
                write_svgz(dst, f.read())
        with gzip.open(dst, "rt", encoding="utf-8", errors="replace") as f:
            text = f.read()
        if links_external_image(text):
            sys.exit("allowlist: %s links an external image" % path)
        meta = metadata(text)
        meta["source"] = path
        credits[name] = meta
        jobs.append((dst, part_path(name)))

    for name, svg_text in drawn.all_drawings().items():
        dst = os.path.join(SVG_DIR, "drawn_" + name + ".svgz")
        write_svgz(dst, svg_text.encode("utf-8"))
        jobs.append((dst, part_path(name)))

    with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        for f in [pool.submit(render_part, s, o) for s, o in jobs]:
            f.result()

    # Drop what an earlier allowlist made and this one no longer does.
    made = {o for _s, o in jobs} | {s for s, _o in jobs}
    for folder, ext in ((PARTS_DIR, ".png"), (art.STICKERS_DIR, ".png"), (SVG_DIR, ".svgz")):
        for f in os.listdir(folder):
            if f.endswith(ext) and os.path.join(folder, f) not in made:
                os.remove(os.path.join(folder, f))

    with open(os.path.join(SVG_DIR, "credits.json"), "w", encoding="utf-8") as f:
        json.dump(credits, f, indent=1, sort_keys=True, ensure_ascii=False)
        f.write("\n")
    print("imported %d clip-art drawings and %d own drawings" % (len(credits), len(jobs) - len(credits)))


if __name__ == "__main__":
    main()
