#!/usr/bin/python3
"""The content server's spot-the-difference folder: picture pairs played after the shipped ones.

  /usr/bin/python3 tools/content-pack/spot_pairs.py --out DIR [--count 8] [--tool PUZZLEBOX-TOOL]

Writes, under DIR (the directory that holds the server's folders):
  DIR/daily/0.txt        the number of pairs, plain decimal digits, no line break
  DIR/daily/<n>a.png     pair n's first picture, from 1
  DIR/daily/<n>b.png     pair n's second picture: the same scene with five edits
  DIR/daily/pairs.json   every pair's edits, in the shipped pair catalogue's form (bottom-left
                         origin); the game never asks for it, it is the pack's own record
"daily" is the folder of the spot-the-difference mode (EMode 16) on the server and on disk;
the daily reward's pictures live in "world" (EMode 15), and every pair picture carries an "a"
or "b" after its number, so the two never share a file.

The pairs are made as the shipped ones are (tools/assets/pictures/spot.py: the same scenes and
edit kinds, other layouts, at the shipped pairs' size) and then checked with the game's own
detector (`puzzlebox-tool diff`): a pair is written only when the detector finds exactly one
region per edit, each region inside its edit's box. The tool is --tool, else $PUZZLEBOX_TOOL,
else build/puzzlebox-tool of this checkout. Deterministic: a rerun writes the same pairs.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
from multiprocessing import Pool

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "assets", "pictures"))
import spot  # noqa: E402
import themes  # noqa: E402

FOLDER = "daily"          # the spot-the-difference mode's folder in the game's folder table
SLACK = spot.BLOCK * (spot.SPREAD + 1)  # a region's marks spread this far beyond its edit
ATTEMPTS = 200

assert FOLDER != themes.DAILY_FOLDER, "the pairs and the daily reward pictures need folders of their own"


def find_tool(given):
    for path in (given, os.environ.get("PUZZLEBOX_TOOL"), os.path.join(ROOT, "build", "puzzlebox-tool")):
        if path and os.access(path, os.X_OK):
            return path
    raise SystemExit("spot pairs: puzzlebox-tool not found (build the game, or pass --tool): "
                     "the pairs are checked with the game's detector before they are written")


def detector_regions(tool, a_path, b_path):
    """The regions the game's detector finds in a pair: [(centerX, centerY)], y from the bottom."""
    out = subprocess.run([tool, "diff", a_path, b_path], capture_output=True, text=True, check=True).stdout
    found = [json.loads(line) for line in out.splitlines() if line.startswith("{")]  # one region a line
    return [(r["centerX"], r["centerY"]) for r in found]


def unmatched(regions, edits):
    """None when each edit box holds exactly one region's centre and no region is left over."""
    if len(regions) != len(edits):
        return "%d regions for %d edits" % (len(regions), len(edits))
    for e in edits:
        inside = [r for r in regions
                  if e["x"] - SLACK <= r[0] <= e["x"] + e["w"] + SLACK and e["y"] - SLACK <= r[1] <= e["y"] + e["h"] + SLACK]
        if len(inside) != 1:
            return "the %s edit at (%d, %d) holds %d regions" % (e["kind"], e["x"], e["y"], len(inside))
    return None


def make_pair(job):
    """Pair n, written into `folder` once the detector agrees with its edits; returns its record."""
    n, folder, tool = job
    w, h = spot.SIZE
    # Other scenes than the shipped pair of the same number, and seeds of their own.
    bg_kind, names = spot.SCENES[(n + 4) % len(spot.SCENES)]
    with tempfile.TemporaryDirectory() as scratch:
        for attempt in range(ATTEMPTS):
            made = spot.make_one("server-pair-%d-%d" % (n, attempt), bg_kind, names)
            if not made:
                continue
            a, b, boxes = made
            edits = [{"kind": kind, "x": x0, "y": h - y1, "w": x1 - x0, "h": y1 - y0}
                     for kind, (x0, y0, x1, y1) in sorted(boxes, key=lambda e: (e[1][1], e[1][0]))]
            a_path, b_path = os.path.join(scratch, "a.png"), os.path.join(scratch, "b.png")
            a.save(a_path, compress_level=6)
            b.save(b_path, compress_level=6)
            if unmatched(detector_regions(tool, a_path, b_path), edits):
                continue
            os.replace(a_path, os.path.join(folder, "%da.png" % n))
            os.replace(b_path, os.path.join(folder, "%db.png" % n))
            return {"a": "%da.png" % n, "b": "%db.png" % n, "width": w, "height": h, "edits": edits}
    raise SystemExit("spot pairs: pair %d: no layout the detector agrees with in %d tries" % (n, ATTEMPTS))


def write_pairs(out, count=8, tool=None, jobs=None):
    """Writes the folder under `out`; returns the number of pairs."""
    if not 1 <= count <= 80:  # the game holds at most 80 pairs of a folder
        raise SystemExit("spot pairs: the count must lie between 1 and 80")
    tool = find_tool(tool)
    folder = os.path.join(out, FOLDER)
    os.makedirs(folder, exist_ok=True)
    with Pool(max(1, jobs or os.cpu_count() or 2)) as pool:
        pairs = pool.map(make_pair, [(n, folder, tool) for n in range(1, count + 1)])
    with open(os.path.join(folder, "pairs.json"), "w", encoding="utf-8") as f:
        json.dump({"origin": "bottom-left", "pairs": pairs}, f, indent=1)
        f.write("\n")
    # The count goes last: a folder with a count is a complete folder.
    with open(os.path.join(folder, "0.txt"), "w", encoding="ascii", newline="") as f:
        f.write(str(count))
    return count


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--out", required=True, help="directory that holds the server's folders")
    ap.add_argument("--count", type=int, default=8, help="pairs to write (1 to 80)")
    ap.add_argument("--tool", help="puzzlebox-tool, whose diff is the game's detector")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = ap.parse_args()
    n = write_pairs(args.out, args.count, args.tool, args.jobs)
    print("spot pairs: %d pairs, each checked with the game's detector, in %s" % (n, os.path.join(args.out, FOLDER)))


if __name__ == "__main__":
    main()
