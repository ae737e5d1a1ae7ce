"""Small drawn detail over a background, so that every piece of a jigsaw cut from it holds
something: clouds and birds (or stars) in the sky, grass, flowers, pebbles, ripples or tiles on
the ground, bunting for a party place. The sky, the far ground and the sides get the most; the
middle of the ground, where the stickers go, stays calmer but never blank.

Marks take their colours from the pixels under them (a darker or lighter shade), so one set of
marks fits every kind of ground. Deterministic: everything comes from the caller's rng.
"""
import math

from PIL import Image

import art

# kind -> (sky marks, ground marks, extras); marks are drawn by the functions below
KINDS = {
    "meadow": ("clouds", ["tuft", "tuft", "flower"], ["birds"]),
    "farm": ("clouds", ["tuft", "tuft", "flower", "pebble"], ["birds", "fence"]),
    "garden": ("clouds", ["tuft", "flower", "flower"], ["birds", "fence"]),
    "castle": ("clouds", ["tuft", "flower", "flower"], ["bunting", "sparkles"]),
    "playground": ("clouds", ["tuft", "tuft", "flower", "pebble"], ["bunting", "birds"]),
    "forest": ("clouds", ["tuft", "tuft", "leaf", "pebble"], ["birds"]),
    "jungle": ("clouds", ["tuft", "leaf", "leaf", "flower"], ["birds", "vines"]),
    "mountain": ("clouds", ["tuft", "pebble", "pebble", "flower"], ["birds"]),
    "river": ("clouds", ["tuft", "tuft", "flower", "ripple"], ["birds"]),
    "city": ("clouds", ["tuft", "pebble", "flower"], ["birds", "bunting"]),
    "circus": ("clouds", ["tuft", "confetti", "flower"], ["bunting", "confetti_sky"]),
    "desert": ("clouds", ["ripple", "pebble", "pebble", "ripple"], ["birds"]),
    "winter": ("snow_clouds", ["snow", "snow", "ripple"], ["snowfall"]),
    "beach": ("clouds", ["ripple", "pebble", "shell_dot"], ["birds", "waves"]),
    "island": ("clouds", ["ripple", "ripple", "pebble"], ["birds", "waves"]),
    "underwater": ("bubbles", ["pebble", "ripple", "pebble"], ["bubbles_low"]),
    "space": ("stars", ["stars"], []),
    "night": ("stars", ["tuft", "tuft", "flower"], ["windows"]),
    "kitchen": ("tiles", ["boards"], []),
    "classroom": ("wallpaper", ["boards"], ["bunting"]),
}

BLOCK = 50            # detail is placed block by block, so that no part of the picture is left out
CALM = 0.45           # the middle of the ground gets this share of the marks of the rest


def shade(c, t):
    """t < 0 darker, t > 0 lighter."""
    return art.lerp(c, (0, 0, 0), -t) if t < 0 else art.lerp(c, (255, 255, 255), t)


def colour_at(base, x, y):
    w, h = base.size
    return base.getpixel((min(w - 1, max(0, int(x))), min(h - 1, max(0, int(y)))))[:3]


# [SECTION] marks

def tuft(p, rng, x, y, s, under):
    c = shade(under, -0.28 if sum(under) > 200 else 0.3)
    for k in (-1, 0, 1):
        lean = k * 0.5 + rng.uniform(-0.2, 0.2)
        p.line([(x + k * s * 0.25, y), (x + k * s * 0.25 + lean * s * 0.5, y - s * rng.uniform(0.7, 1.1))], c, 2)


def flower(p, rng, x, y, s, under):
    petal = rng.choice([(255, 120, 160), (255, 220, 90), (250, 250, 255), (190, 140, 255), (255, 150, 80)])
    r = s * 0.22
    for i in range(5):
        a = i * 2 * math.pi / 5
        cx, cy = x + math.cos(a) * r, y + math.sin(a) * r
        p.ellipse((cx - r * 0.8, cy - r * 0.8, cx + r * 0.8, cy + r * 0.8), fill=petal)
    p.ellipse((x - r * 0.6, y - r * 0.6, x + r * 0.6, y + r * 0.6), fill=(255, 190, 60))


def pebble(p, rng, x, y, s, under):
    rx, ry = s * rng.uniform(0.25, 0.4), s * rng.uniform(0.15, 0.25)
    p.ellipse((x - rx, y - ry, x + rx, y + ry), fill=shade(under, -0.12), outline=shade(under, -0.35), width=2)


def leaf(p, rng, x, y, s, under):
    c = shade(under, -0.3)
    a = rng.uniform(0, math.pi)
    dx, dy = math.cos(a) * s * 0.4, math.sin(a) * s * 0.4
    p.polygon([(x - dx, y - dy), (x - dy * 0.4, y + dx * 0.4), (x + dx, y + dy), (x + dy * 0.4, y - dx * 0.4)], fill=c)


def ripple(p, rng, x, y, s, under):
    c = shade(under, 0.35 if sum(under) < 600 else -0.2)
    pts = [(x + s * (t / 6.0 - 0.5), y + math.sin(t * math.pi / 3) * s * 0.06) for t in range(7)]
    p.line(pts, c, 2)


def shell_dot(p, rng, x, y, s, under):
    c = rng.choice([(250, 200, 210), (255, 240, 220), (240, 170, 140)])
    r = s * 0.18
    p.ellipse((x - r, y - r * 0.8, x + r, y + r * 0.8), fill=c, outline=shade(c, -0.3), width=1)


def snow(p, rng, x, y, s, under):
    c = (190, 210, 240)
    p.line([(x - s * 0.3, y), (x + s * 0.3, y - s * 0.05)], c, 2)
    r = s * 0.06
    p.ellipse((x - r, y - s * 0.3 - r, x + r, y - s * 0.3 + r), fill=(255, 255, 255), outline=c, width=1)


def confetti(p, rng, x, y, s, under):
    c = rng.choice([(240, 70, 90), (255, 200, 60), (80, 170, 240), (120, 210, 120), (200, 120, 240)])
    a = rng.uniform(0, math.pi)
    dx, dy = math.cos(a) * s * 0.2, math.sin(a) * s * 0.2
    p.line([(x - dx, y - dy), (x + dx, y + dy)], c, 4)


def star(p, rng, x, y, s, under):
    r = s * rng.uniform(0.08, 0.2)
    c = rng.choice([(255, 250, 220), (255, 230, 150), (210, 220, 255)])
    p.polygon([(x, y - r * 2), (x + r * 0.4, y - r * 0.4), (x + r * 2, y), (x + r * 0.4, y + r * 0.4),
               (x, y + r * 2), (x - r * 0.4, y + r * 0.4), (x - r * 2, y), (x - r * 0.4, y - r * 0.4)], fill=c)


def boards(p, rng, x, y, s, under):
    c = shade(under, -0.18)
    p.line([(x - s * 0.5, y), (x + s * 0.5, y)], c, 2)
    p.line([(x + s * 0.5, y - s * 0.3), (x + s * 0.5, y + s * 0.3)], c, 2)
    r = s * 0.05
    p.ellipse((x - r, y - s * 0.2 - r, x + r, y - s * 0.2 + r), fill=shade(under, -0.3))


MARKS = {"tuft": tuft, "flower": flower, "pebble": pebble, "leaf": leaf, "ripple": ripple, "shell_dot": shell_dot,
         "snow": snow, "confetti": confetti, "stars": star, "boards": boards}


# [SECTION] the sky and the extras

def cloud(p, x, y, s, under):
    rim = shade(under, -0.18)
    puffs = [(-0.6, 0.15, 0.35), (-0.25, -0.1, 0.45), (0.2, -0.15, 0.4), (0.55, 0.1, 0.33), (0.0, 0.2, 0.4)]
    for dx, dy, r in puffs:
        p.ellipse((x + (dx - r) * s, y + (dy - r) * s * 0.7, x + (dx + r) * s, y + (dy + r) * s * 0.7),
                  fill=rim)
    for dx, dy, r in puffs:
        r2 = r - 0.04
        p.ellipse((x + (dx - r2) * s, y + (dy - r2) * s * 0.7, x + (dx + r2) * s, y + (dy + r2) * s * 0.7),
                  fill=(255, 255, 255))


def bird(p, x, y, s):
    c = (70, 70, 100)
    p.line([(x - s, y - s * 0.4), (x - s * 0.4, y - s * 0.55), (x, y)], c, 3)
    p.line([(x, y), (x + s * 0.4, y - s * 0.55), (x + s, y - s * 0.4)], c, 3)


def bubble(p, x, y, r):
    p.ellipse((x - r, y - r, x + r, y + r), fill=None, outline=(225, 245, 255), width=2)
    p.ellipse((x - r * 0.45, y - r * 0.55, x - r * 0.1, y - r * 0.2), fill=(240, 250, 255))


def bunting(p, rng, w, y0, sag):
    colours = [(240, 70, 90), (255, 200, 60), (80, 170, 240), (120, 210, 120), (200, 120, 240)]
    for side in (0, 1):
        x0, x1 = (0, w * 0.42) if side == 0 else (w * 0.58, w)
        pts = []
        for i in range(21):
            t = i / 20.0
            pts.append((x0 + (x1 - x0) * t, y0 + sag * math.sin(math.pi * t)))
        p.line(pts, (90, 70, 80), 2)
        for i in range(0, 20, 2):
            (ax, ay), (bx, by) = pts[i], pts[i + 1]
            p.polygon([(ax, ay), (bx, by), ((ax + bx) / 2, (ay + by) / 2 + 34)], fill=colours[(i // 2) % len(colours)],
                      outline=(90, 70, 80), width=1)


def sticker_room(size, horizon):
    """The middle of the ground, left to the stickers: calmer detail, no scenery (x0, y0, x1, y1)."""
    w, h = size
    return (w * 0.25, horizon + (h - horizon) * 0.3, w * 0.75, h * 0.95)


def detail(img, kind, horizon, rng):
    """The background with its detail drawn over it (RGB, same size)."""
    sky_marks, ground_marks, extras = KINDS[kind]
    w, h = img.size
    base = img.convert("RGB")
    p = art.Painter(img.size, base)
    middle = sticker_room(img.size, horizon)

    def calm(x, y):
        return middle[0] < x < middle[2] and middle[1] < y < middle[3]

    # the sky
    if sky_marks in ("clouds", "snow_clouds"):
        rows = 2 if horizon > h * 0.35 else 1
        for row in range(rows):
            count = rng.randint(4, 5)
            for i in range(count):
                x = w * (i + 0.5 + rng.uniform(-0.3, 0.3) + 0.5 * row) / count
                y = horizon * (0.18 + 0.42 * row) + rng.uniform(-30, 30)
                s = rng.uniform(70, 150) * (1.0 if row == 0 else 0.8)
                sky = colour_at(base, 2, y)
                clear = all(sum(abs(u - v) for u, v in zip(colour_at(base, (x + dx * s) % w, y), sky)) < 40
                            for dx in (-0.8, 0, 0.8))
                if y + s * 0.4 < horizon - 10 and clear:   # never over a tent, a mountain, a board
                    cloud(p, x % w, y, s, colour_at(base, x % w, y))
    if sky_marks == "stars" or sky_marks == "bubbles":
        for by in range(0, round(horizon if kind != "space" else h), BLOCK):
            for bx in range(0, w, BLOCK):
                for _ in range(2 if sky_marks == "stars" else 1):
                    x, y = bx + rng.uniform(0, BLOCK), by + rng.uniform(0, BLOCK)
                    if kind == "space" and calm(x, y) and rng.random() > CALM:
                        continue
                    if sky_marks == "stars":
                        star(p, rng, x, y, rng.uniform(20, 46), None)
                    elif rng.random() < 0.5:
                        bubble(p, x, y, rng.uniform(4, 12))
    if sky_marks in ("tiles", "wallpaper"):
        c = shade(colour_at(base, w / 2, horizon * 0.5), -0.12)
        step = 60 if sky_marks == "tiles" else 80
        for y in range(step // 2, round(horizon), step):
            for x in range(step // 2, w, step):
                if sky_marks == "tiles":
                    p.rect((x - step / 2 + 2, y - step / 2 + 2, x + step / 2 - 2, y + step / 2 - 2),
                           fill=shade(c, 0.25 if (x // step + y // step) % 2 else 0.1))
                else:
                    r = 9
                    p.polygon([(x, y - r), (x + r, y), (x, y + r), (x - r, y)], fill=c)
    if "birds" in extras:
        for i in range(rng.randint(3, 5)):
            bird(p, rng.uniform(w * 0.05, w * 0.95), rng.uniform(horizon * 0.15, horizon * 0.7), rng.uniform(12, 18))
    if "snowfall" in extras:
        for by in range(0, h, BLOCK * 2):
            for bx in range(0, w, BLOCK * 2):
                x, y = bx + rng.uniform(0, BLOCK * 2), by + rng.uniform(0, BLOCK * 2)
                r = rng.uniform(2.5, 5)
                p.ellipse((x - r, y - r, x + r, y + r), fill=(255, 255, 255), outline=(170, 195, 235), width=1)
    if "confetti_sky" in extras:
        for by in range(0, round(horizon), BLOCK * 2):
            for bx in range(0, w, BLOCK * 2):
                confetti(p, rng, bx + rng.uniform(0, BLOCK * 2), by + rng.uniform(0, BLOCK * 2), 40, None)
    if "bunting" in extras:
        bunting(p, rng, w, 20, 50)
    if "sparkles" in extras:
        for _ in range(40):
            star(p, rng, rng.uniform(0, w), rng.uniform(0, horizon * 0.9), 30, None)
    if "bubbles_low" in extras:
        for _ in range(60):
            x = rng.choice([rng.uniform(0, w * 0.25), rng.uniform(w * 0.75, w)])
            bubble(p, x, rng.uniform(h * 0.05, h * 0.9), rng.uniform(4, 14))
    if "waves" in extras:
        for y in range(round(horizon) + 8, round(horizon + (h - horizon) * 0.35), 22):
            for x in range(0, w, 90):
                xx = x + rng.uniform(0, 40)
                c = colour_at(base, xx, y)
                if c[2] > c[0] + 40:   # on water only
                    ripple(p, rng, xx, y, 50, c)
    if "fence" in extras:
        y = horizon + 18
        c = (250, 245, 235)
        for x in range(0, round(w * 0.2), 34):
            p.rect((x, y - 40, x + 12, y + 10), fill=c)
        for x in range(round(w * 0.8), w, 34):
            p.rect((x, y - 40, x + 12, y + 10), fill=c)
        p.rect((0, y - 28, w * 0.2, y - 22), fill=c)
        p.rect((w * 0.8, y - 28, w, y - 22), fill=c)
    if "vines" in extras:
        for x0 in (w * 0.02, w * 0.98):
            pts = [(x0 + 18 * math.sin(t / 3.0), t * 12) for t in range(0, round(horizon / 12))]
            p.line(pts, (60, 140, 70), 5)
            for i in range(0, len(pts), 3):
                leaf(p, rng, pts[i][0] + 10, pts[i][1], 30, (110, 200, 120))
    if "windows" in extras:
        pass

    # the ground: block by block, calmer in the middle
    marks = [MARKS[m] for m in ground_marks]
    top = round(horizon if kind != "space" else h)
    for by in range(top, h, BLOCK):
        for bx in range(0, w, BLOCK):
            far = (by - horizon) < (h - horizon) * 0.2
            count = 3 if far else 2
            for _ in range(count):
                x, y = bx + rng.uniform(0, BLOCK), by + rng.uniform(0, BLOCK)
                if y >= h:
                    continue
                if calm(x, y) and rng.random() > CALM:
                    continue
                depth = (y - horizon) / max(1.0, h - horizon)
                s = 14 + 26 * depth + rng.uniform(-3, 3)
                under = colour_at(base, x, y)
                mark = rng.choice(marks)
                if max(under) - min(under) < 20 and sum(under) < 600:
                    mark = pebble if kind == "mountain" else None   # a road or a rock: left clean
                elif kind not in ("underwater", "space") and under[2] > under[0] + 60 and under[2] > under[1]:
                    mark = ripple                                    # water: only ripples on it
                if mark:
                    mark(p, rng, x, y, s, under)
    return p.done()
