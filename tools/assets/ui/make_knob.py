#!/usr/bin/python3
"""Draws the jigsaw knob template data/sprites/knob.png.

One classic knob pointing up: a round head on a narrower neck that flares into the piece's edge,
its base on the bottom row. Only the alpha channel matters to the cutter; the colour is white.
Sizes: W = 64 so that the default cell of 200 mask pixels lies within 2W..4W (128..256), and
H = 48, a knob depth of 0.24 of that cell. Edges are anti-aliased by 8 x 8 supersampling of a
signed distance, so a run always gives the same bytes.
"""
import math
import os
import sys

from PIL import Image

W, H = 64, 48
HEAD_RADIUS = 19.5
HEAD_CENTRE_Y = H - HEAD_RADIUS - 0.6     # the head's top just inside the top row
NECK_HALF = 10.0                          # half-width of the neck at its narrowest
FLARE = 6.0                               # extra half-width where the neck meets the edge
FLARE_HEIGHT = 3.5                        # how quickly the flare fades going up
BLEND = 3.0                               # radius of the rounded joint between neck and head
SAMPLES = 8


def smooth_min(a, b, k):
    h = max(k - abs(a - b), 0.0) / k
    return min(a, b) - h * h * k * 0.25


def distance(x, y):
    """Signed distance to the knob's outline (negative inside); y = 0 is the base."""
    cx = W / 2.0
    head = math.hypot(x - cx, y - HEAD_CENTRE_Y) - HEAD_RADIUS
    half = NECK_HALF + FLARE * math.exp(-max(y, 0.0) / FLARE_HEIGHT)
    neck = max(abs(x - cx) - half, y - HEAD_CENTRE_Y, -y)
    return smooth_min(head, neck, BLEND)


def coverage(px, py):
    inside = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            x = px + (sx + 0.5) / SAMPLES
            y = py + (sy + 0.5) / SAMPLES
            if y < 0.0 or distance(x, y) < 0.0:
                inside += 1
    return inside / (SAMPLES * SAMPLES)


def main():
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "data", "sprites", "knob.png")
    image = Image.new("RGBA", (W, H), (255, 255, 255, 0))
    for row in range(H):
        y = H - 1 - row                   # PNG rows run top-down; the base is the bottom row
        for x in range(W):
            alpha = round(coverage(x, y) * 255)
            image.putpixel((x, row), (255, 255, 255, alpha))
    image.save(out, optimize=True)
    print("make_knob: wrote %s (%d x %d)" % (out, W, H))


if __name__ == "__main__":
    main()
