#!/usr/bin/python3
"""Checks the shipped spot-the-difference pairs against their catalogue and fails on any fault.

  /usr/bin/python3 tools/assets/pictures/check_pairs.py [--data DIR] [--tool PUZZLEBOX-TOOL]

For every pair of data/catalogues/pairs.json:
  - both pictures are lossless (no palette, the size of the catalogue) and differ only inside
    the edit boxes;
  - every box is at least 60 px each way and 60 px from the others; its kind is one of spot.py's;
  - the game's detector (`puzzlebox-tool diff`, the same code as the board) finds exactly one
    region per edit, each region's centre inside its edit's box (with the detector's spread as
    slack), and nothing else; spot.py's model of the detector agrees.
The tool is --tool, else $PUZZLEBOX_TOOL, else build/puzzlebox-tool of this checkout; without it
only the model is asked (and that is said). Exit status 1 on any fault.
"""
import argparse
import json
import os
import subprocess
import sys

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
sys.path.insert(0, HERE)
import spot  # noqa: E402

SLACK = spot.BLOCK * (spot.SPREAD + 1)


def find_tool(given):
    for path in (given, os.environ.get("PUZZLEBOX_TOOL"), os.path.join(ROOT, "build", "puzzlebox-tool")):
        if path and os.access(path, os.X_OK):
            return path
    return None


def real_regions(tool, a, b):
    out = subprocess.run([tool, "diff", a, b], capture_output=True, text=True, check=True).stdout
    return [json.loads(line) for line in out.splitlines() if line.startswith("{")]


def check(data, tool):
    faults = []
    with open(os.path.join(data, "catalogues", "pairs.json"), encoding="utf-8") as f:
        catalogue = json.load(f)
    for pair in catalogue["pairs"]:
        name = pair["a"]
        a_path, b_path = os.path.join(data, pair["a"]), os.path.join(data, pair["b"])
        a, b = Image.open(a_path), Image.open(b_path)
        for img, path in ((a, pair["a"]), (b, pair["b"])):
            if img.mode not in ("RGB", "RGBA"):
                faults.append("%s: stored as %s, not lossless colour" % (path, img.mode))
            if img.size != (pair["width"], pair["height"]):
                faults.append("%s: %s, the catalogue says %dx%d" % (path, img.size, pair["width"], pair["height"]))
        a, b = a.convert("RGB"), b.convert("RGB")
        h = pair["height"]
        boxes = []
        for e in pair["edits"]:
            if e["kind"] not in spot.KINDS:
                faults.append("%s: unknown kind %s" % (name, e["kind"]))
            if e["w"] < spot.MIN_SIZE or e["h"] < spot.MIN_SIZE:
                faults.append("%s: the %s edit is %dx%d, under a fingertip" % (name, e["kind"], e["w"], e["h"]))
            box = (e["x"], h - e["y"] - e["h"], e["x"] + e["w"], h - e["y"])   # top-down, as PIL counts
            for other in boxes:
                if spot.gap(box, other) < spot.MIN_GAP:
                    faults.append("%s: two edits closer than %d px" % (name, spot.MIN_GAP))
            boxes.append(box)
        reason = spot.check_pair(a, b, boxes)
        if reason:
            faults.append("%s: %s (the detector's model)" % (name, reason))
        if tool:
            regions = real_regions(tool, a_path, b_path)
            if len(regions) != len(pair["edits"]):
                faults.append("%s: the game's detector finds %d regions for %d edits"
                              % (name, len(regions), len(pair["edits"])))
            for e in pair["edits"]:
                inside = [r for r in regions if e["x"] - SLACK <= r["centerX"] <= e["x"] + e["w"] + SLACK
                          and e["y"] - SLACK <= r["centerY"] <= e["y"] + e["h"] + SLACK]
                if len(inside) != 1:
                    faults.append("%s: the %s edit at (%d, %d) holds %d of the detector's regions"
                                  % (name, e["kind"], e["x"], e["y"], len(inside)))
        sizes = ", ".join("%s %dx%d" % (e["kind"], e["w"], e["h"]) for e in pair["edits"])
        print("%-22s %s" % (name, sizes))
    return len(catalogue["pairs"]), faults


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--data", default=os.path.join(ROOT, "data"))
    ap.add_argument("--tool")
    args = ap.parse_args()
    tool = find_tool(args.tool)
    count, faults = check(args.data, tool)
    for fault in faults:
        print("FAULT: " + fault)
    print("check_pairs: %d pairs, %s; %s" % (count, "checked with the game's detector" if tool else
                                             "puzzlebox-tool not found, checked with the model only",
                                             "%d faults" % len(faults) if faults else "every edit found exactly"))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
