#!/usr/bin/python3
"""Measures how much of a picture a jigsaw would cut into blank pieces.

  /usr/bin/python3 tools/assets/pictures/flat_cells.py [--grid N] [--max SHARE] [FILE.png ...]

The picture is cut into an N x N grid (6 by default). A pixel is an edge where its colour differs
from the next pixel across or down by at least EDGE_STEP in some channel (a soft sky gradient is
no edge; an outline, a cloud's rim, a blade of grass are). A cell holds no edge when fewer than
EDGE_SHARE of its pixels are edges; such cells make pieces a child cannot tell apart. The share of
flat cells is printed for each picture; with --max the exit status is 1 when any picture has a
larger share. Without files it measures the scene builder's backgrounds (data/catalogues/
builder.json), which must keep at most a third of a 6 x 6 grid flat.
tests/assets/pictures_test.cpp holds the shipped backgrounds to the same measure.
"""
import argparse
import json
import os
import sys

import numpy as np
from PIL import Image

EDGE_STEP = 24      # of 255, in any channel, to the right or the lower neighbour
EDGE_SHARE = 0.01   # a cell with fewer edge pixels than this share is flat
BUILDER_MAX = 1.0 / 3.0

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.normpath(os.path.join(HERE, "..", "..", "..", "data"))


def edge_map(img):
    a = np.asarray(img.convert("RGB"), dtype=np.int16)
    edges = np.zeros(a.shape[:2], dtype=bool)
    edges[:, :-1] |= (np.abs(a[:, 1:] - a[:, :-1]) >= EDGE_STEP).any(axis=2)
    edges[:-1, :] |= (np.abs(a[1:, :] - a[:-1, :]) >= EDGE_STEP).any(axis=2)
    return edges


def flat_cells(img, grid=6):
    """The flat cells of the picture, as (column, row) pairs, row 0 at the top."""
    edges = edge_map(img)
    h, w = edges.shape
    flat = []
    for row in range(grid):
        for col in range(grid):
            cell = edges[row * h // grid:(row + 1) * h // grid, col * w // grid:(col + 1) * w // grid]
            if cell.mean() < EDGE_SHARE:
                flat.append((col, row))
    return flat


def flat_share(img, grid=6):
    return len(flat_cells(img, grid)) / float(grid * grid)


def builder_backgrounds():
    with open(os.path.join(DATA, "catalogues", "builder.json"), encoding="utf-8") as f:
        return [os.path.join(DATA, b["picture"]) for b in json.load(f)["backgrounds"]]


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--grid", type=int, default=6)
    ap.add_argument("--max", type=float, help="fail when a picture has a larger share of flat cells")
    ap.add_argument("files", nargs="*")
    args = ap.parse_args()
    files = args.files or builder_backgrounds()
    limit = args.max if args.max is not None else (None if args.files else BUILDER_MAX)
    worst = 0.0
    over = []
    for path in files:
        share = flat_share(Image.open(path), args.grid)
        worst = max(worst, share)
        print("%5.1f %%  %s" % (100 * share, os.path.relpath(path)))
        if limit is not None and share > limit + 1e-9:
            over.append(path)
    print("flat cells (%d x %d): worst %.1f %% of %d pictures%s" % (
        args.grid, args.grid, 100 * worst, len(files), "" if limit is None else "; limit %.1f %%" % (100 * limit)))
    for path in over:
        print("TOO FLAT: " + os.path.relpath(path))
    return 1 if over else 0


if __name__ == "__main__":
    sys.exit(main())
