"""Picture composition shared by the picture tools: drawn backgrounds, clip-art parts, scenes.

Everything here is deterministic: a scene is a function of its theme, its seed and its size.
Needs only python3-pil and the committed parts (parts/<name>.png, made by import_clipart.py).
Pixel coordinates here are PIL's: origin at the top-left, y down.
"""
import os
import random
import sys

from PIL import Image, ImageDraw, ImageFilter

HERE = os.path.dirname(os.path.abspath(__file__))
PARTS_DIR = os.path.join(HERE, "parts")
REPO = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
DATA_DIR = os.path.join(REPO, "data")
STICKERS_DIR = os.path.join(DATA_DIR, "pictures", "builder", "stickers")

_parts = {}


def part(name):
    """The RGBA drawing `name`, trimmed, long side 256 px. Drawings that the scene builder offers
    as stickers live with the stickers in the data folder; the others in parts/."""
    img = _parts.get(name)
    if img is None:
        path = os.path.join(PARTS_DIR, name + ".png")
        if not os.path.exists(path):
            path = os.path.join(STICKERS_DIR, name + ".png")
        img = Image.open(path).convert("RGBA")
        img.load()
        _parts[name] = img
    return img


def sized(name, long_side, mirror=False):
    img = part(name)
    scale = long_side / max(img.size)
    out = img.resize((max(1, round(img.size[0] * scale)), max(1, round(img.size[1] * scale))), Image.LANCZOS)
    return out.transpose(Image.FLIP_LEFT_RIGHT) if mirror else out


def outlined(img, width=5, colour=(40, 30, 40, 255)):
    """The drawing with a dark outline around its shape (the colouring-book look)."""
    pad = width + 2
    big = Image.new("RGBA", (img.size[0] + 2 * pad, img.size[1] + 2 * pad), (0, 0, 0, 0))
    big.paste(img, (pad, pad))
    mask = big.getchannel("A").point(lambda a: 255 if a > 60 else 0).filter(ImageFilter.MaxFilter(2 * width + 1))
    mask = mask.filter(ImageFilter.GaussianBlur(0.8))
    out = Image.new("RGBA", big.size, colour)
    out.putalpha(mask)
    out.alpha_composite(big)
    return out


def lineart(img, tint=0.85):
    """The drawing as a page of a colouring book: its inner lines in dark ink, its areas left
    nearly white (a hint of their colour, `tint` of the way to white), no soft edge."""
    from PIL import ImageChops
    solid = img.getchannel("A").point(lambda a: 255 if a > 128 else 0)
    grey = img.convert("RGB").convert("L")
    lines = grey.filter(ImageFilter.SMOOTH_MORE).filter(ImageFilter.FIND_EDGES).point(lambda v: 255 if v > 70 else 0)
    lines = ImageChops.multiply(lines, solid)
    pale = Image.blend(img.convert("RGB"), Image.new("RGB", img.size, (255, 255, 255)), tint).convert("RGBA")
    pale.putalpha(solid)
    pale.paste(Image.new("RGBA", img.size, (40, 30, 40, 255)), (0, 0), lines)
    return pale


# ---------------------------------------------------------------- backgrounds

def lerp(c1, c2, t):
    return tuple(round(a + (b - a) * t) for a, b in zip(c1, c2))


def gradient(size, top, bottom):
    w, h = size
    col = Image.new("RGB", (1, h))
    for y in range(h):
        col.putpixel((0, y), lerp(top, bottom, y / max(1, h - 1)))
    return col.resize((w, h), Image.NEAREST)


class Painter:
    """Draws shapes at twice the size and shrinks them, for smooth edges."""

    SS = 2

    def __init__(self, size, base):
        self.size = size
        self.img = base.resize((size[0] * self.SS, size[1] * self.SS), Image.NEAREST).convert("RGB")
        self.draw = ImageDraw.Draw(self.img)

    def s(self, v):
        return [round(x * self.SS) for x in v]

    def ellipse(self, box, fill, outline=None, width=0):
        self.draw.ellipse(self.s(box), fill=fill, outline=outline, width=width * self.SS)

    def polygon(self, pts, fill, outline=None, width=0):
        flat = self.s([c for p in pts for c in p])
        self.draw.polygon(flat, fill=fill)
        if outline:
            self.draw.line(flat + flat[:2], fill=outline, width=width * self.SS, joint="curve")

    def rect(self, box, fill):
        self.draw.rectangle(self.s(box), fill=fill)

    def line(self, pts, fill, width):
        self.draw.line(self.s([c for p in pts for c in p]), fill=fill, width=width * self.SS, joint="curve")

    def done(self):
        return self.img.resize(self.size, Image.LANCZOS)


def hill_points(rng, w, y, amp, n=5):
    """A rolling hill line across the width at height y, closed to the bottom."""
    import math
    phase = rng.uniform(0, 6.28)
    freq = rng.uniform(1.0, 2.2)
    pts = [(x, y + amp * math.sin(phase + freq * 6.28 * x / w)) for x in range(-10, w + 11, 10)]
    return pts


def hills(p, rng, w, h, top, colours, outline=None):
    bands = len(colours)
    for i, c in enumerate(colours):
        y = top + (h - top) * i / (bands + 0.5)
        pts = hill_points(rng, w, y, rng.uniform(10, 28))
        p.polygon(pts + [(w + 10, h + 10), (-10, h + 10)], fill=c, outline=outline, width=4 if outline else 0)


def sky_stars(p, rng, w, h, count, colour=(255, 250, 220)):
    for _ in range(count):
        x, y, r = rng.uniform(0, w), rng.uniform(0, h), rng.uniform(0.8, 2.2)
        p.ellipse((x - r, y - r, x + r, y + r), fill=colour)


# Times of day: the sky's gradient (top, bottom) and the light on the ground (a factor per channel).
TIMES = {
    "day": (None, (1.0, 1.0, 1.0)),
    "morning": (((255, 190, 170), (255, 240, 200)), (1.0, 0.97, 0.9)),
    "sunset": (((120, 80, 170), (255, 160, 110)), (1.0, 0.84, 0.76)),
    "night": (((20, 30, 80), (70, 80, 150)), (0.62, 0.68, 0.95)),
}
# Under the sea and in space a time of day is a colour of the water or of the sky.
WATER = {"day": ((90, 200, 240), (20, 90, 170)), "morning": ((150, 230, 220), (30, 140, 160)),
         "sunset": ((140, 170, 230), (70, 60, 160)), "night": ((40, 80, 150), (10, 30, 80))}
SPACE_SKY = {"day": ((20, 20, 60), (70, 40, 110)), "morning": ((10, 35, 75), (30, 100, 125)),
             "sunset": ((50, 15, 60), (140, 50, 95)), "night": ((5, 5, 25), (35, 35, 80))}
HALLOWEEN_SKY = {"night": ((40, 25, 80), (120, 60, 140)), "sunset": ((70, 30, 90), (240, 130, 70))}
LAND = ("meadow", "farm", "garden", "kids", "fantasy", "cute", "love", "dino", "vehicles", "winter", "winter_mountain",
        "halloween", "coloring", "playground", "mountain", "jungle", "desert", "river", "city", "castle", "circus",
        "forest")


def lit(colour, light):
    return tuple(min(255, round(c * f)) for c, f in zip(colour, light))


def background(kind, size, rng, time="day", pale=False):
    """A drawn background at a time of day; returns (image, horizon y): ground items stand below
    the horizon. pale: a colouring-book page of the place, white sky, pale ground, dark outlines."""
    ink = (40, 30, 40) if pale or kind == "coloring" else None
    w, h = size
    hz = round(h * rng.uniform(0.42, 0.5))
    sky_at, light = TIMES[time]
    if kind in LAND:
        sky = {
            "meadow": ((110, 190, 250), (205, 235, 255)), "farm": ((120, 200, 250), (215, 240, 255)),
            "garden": ((140, 205, 255), (225, 245, 255)), "kids": ((120, 200, 255), (220, 245, 255)),
            "fantasy": ((200, 160, 240), (255, 215, 235)), "cute": ((255, 200, 225), (255, 238, 245)),
            "love": ((255, 170, 200), (255, 225, 235)), "dino": ((120, 210, 230), (240, 240, 200)),
            "vehicles": ((100, 180, 245), (210, 238, 255)), "winter": ((160, 200, 240), (230, 242, 255)),
            "halloween": ((40, 25, 80), (120, 60, 140)), "coloring": ((255, 255, 255), (255, 255, 255)),
            "playground": ((110, 195, 255), (215, 240, 255)), "mountain": ((120, 180, 240), (220, 235, 250)),
            "jungle": ((120, 210, 200), (220, 245, 215)), "desert": ((250, 200, 120), (255, 238, 190)),
            "river": ((120, 195, 250), (220, 242, 255)), "city": ((120, 190, 245), (225, 240, 255)),
            "castle": ((170, 170, 245), (240, 215, 245)), "circus": ((255, 210, 120), (255, 240, 200)),
            "forest": ((130, 200, 235), (215, 240, 225)), "winter_mountain": ((140, 190, 240), (225, 240, 255)),
        }[kind]
        if kind == "halloween":
            sky = HALLOWEEN_SKY.get(time, sky)
        elif kind != "coloring" and sky_at:
            sky = sky_at
        if pale:
            sky = ((255, 255, 255), (255, 255, 255))
        p = Painter(size, gradient(size, *sky))
        if (kind == "halloween" or time == "night") and not pale:
            sky_stars(p, rng, w, hz, 60)
        if kind in ("mountain", "winter_mountain"):
            snowy = kind == "winter_mountain"
            for i in range(3):
                cx = w * (0.2 + 0.3 * i) + rng.uniform(-40, 40)
                top = hz - rng.uniform(h * 0.2, h * 0.3)
                p.polygon([(cx - w * 0.3, hz + 20), (cx, top), (cx + w * 0.3, hz + 20)],
                          fill=(235, 238, 250) if pale else lit((170, 185, 220) if snowy else (140, 150, 190), light),
                          outline=ink, width=4 if ink else 0)
                p.polygon([(cx - w * 0.075, top + (hz - top) * 0.25), (cx, top), (cx + w * 0.075, top + (hz - top) * 0.25)],
                          fill=(250, 250, 255), outline=ink, width=3 if ink else 0)
        ground = {
            "meadow": [(130, 210, 100), (100, 190, 80), (80, 170, 70)],
            "farm": [(170, 215, 95), (140, 195, 80), (205, 170, 110)],
            "garden": [(120, 205, 110), (95, 185, 90), (75, 165, 80)],
            "kids": [(150, 220, 110), (120, 200, 95), (100, 185, 85)],
            "fantasy": [(160, 225, 150), (130, 205, 160), (110, 190, 150)],
            "cute": [(170, 230, 160), (145, 215, 145), (125, 200, 135)],
            "love": [(255, 200, 215), (250, 175, 200), (240, 150, 185)],
            "dino": [(150, 200, 90), (120, 175, 70), (185, 145, 95)],
            "vehicles": [(140, 210, 100), (110, 190, 85)],
            "winter": [(240, 246, 255), (220, 232, 250), (205, 220, 245)],
            "halloween": [(60, 40, 90), (70, 50, 60), (45, 35, 50)],
            "coloring": [(255, 250, 225), (232, 246, 226), (222, 240, 250)],
            "playground": [(140, 215, 100), (115, 200, 90)],
            "mountain": [(130, 200, 100), (105, 180, 85)],
            "jungle": [(80, 175, 90), (60, 150, 75), (45, 130, 65)],
            "desert": [(240, 205, 130), (230, 185, 110), (220, 170, 95)],
            "river": [(130, 210, 100), (100, 190, 85)],
            "city": [(150, 210, 110), (125, 195, 95)],
            "castle": [(140, 210, 130), (115, 195, 115)],
            "circus": [(140, 205, 100), (120, 190, 90)],
            "forest": [(110, 180, 90), (90, 160, 75), (120, 150, 80)],
            "winter_mountain": [(235, 243, 255), (215, 228, 250), (200, 215, 242)],
        }[kind]
        if pale:
            pages = [(255, 250, 225), (232, 246, 226), (222, 240, 250)]
            ground = [pages[i % 3] for i in range(len(ground))]
        elif kind not in ("coloring", "halloween"):
            ground = [lit(c, light) for c in ground]
        hills(p, rng, w, h, hz, ground, outline=ink)
        if kind == "vehicles" or kind == "city":
            ry = hz + (h - hz) * 0.55
            if pale:
                p.polygon([(-5, ry), (w + 5, ry), (w + 5, ry + h * 0.16), (-5, ry + h * 0.16)], fill=(240, 240, 244),
                          outline=ink, width=4)
            else:
                p.rect((-5, ry, w + 5, ry + h * 0.16), fill=(110, 115, 125))
            for x in range(0, w, 80):
                p.rect((x + 10, ry + h * 0.075, x + 50, ry + h * 0.085), fill=ink or (255, 235, 120))
        if kind == "river":
            ry = hz + (h - hz) * 0.45
            p.polygon([(-10, ry), (w + 10, ry + 30), (w + 10, ry + 90), (-10, ry + 70)],
                      fill=(225, 240, 255) if pale else (90, 170, 235), outline=ink, width=4 if ink else 0)
        if kind == "circus":
            p.polygon([(w * 0.15, hz + 10), (w * 0.5, hz - h * 0.28), (w * 0.85, hz + 10)], fill=(230, 60, 80))
            p.polygon([(w * 0.38, hz + 10), (w * 0.5, hz - h * 0.28), (w * 0.62, hz + 10)], fill=(255, 250, 245))
        return p.done(), hz
    if kind in ("underwater", "sea"):
        top, bottom = WATER[time]
        p = Painter(size, gradient(size, top, bottom))
        for i in range(5):
            x = rng.uniform(0, w)
            p.polygon([(x, 0), (x + 40, 0), (x - 60, h), (x - 140, h)], fill=lerp(top, bottom, 0.15))
        sand = round(h * 0.86)
        pts = hill_points(rng, w, sand, 10)
        p.polygon(pts + [(w + 10, h + 10), (-10, h + 10)], fill=lit((240, 215, 150), light))
        return p.done(), round(h * 0.6)
    if kind == "beach":
        p = Painter(size, gradient(size, (110, 200, 255), (215, 240, 255)))
        sea = hz - 10
        p.rect((-5, sea, w + 5, h), fill=(70, 170, 230))
        pts = hill_points(rng, w, sea + (h - sea) * 0.35, 14)
        p.polygon(pts + [(w + 10, h + 10), (-10, h + 10)], fill=(245, 220, 150))
        return p.done(), hz
    if kind in ("space", "night"):
        top, bottom = SPACE_SKY[time] if kind == "space" else ((25, 35, 90), (80, 70, 150))
        p = Painter(size, gradient(size, top, bottom))
        sky_stars(p, rng, w, h, 140 if kind == "space" else 90)
        if kind == "night":
            hills(p, rng, w, h, hz + 40, [(50, 80, 90), (40, 65, 80)])
        return p.done(), hz
    if kind in ("kitchen", "classroom"):
        wall, floor = ((255, 235, 200), (205, 150, 100)) if kind == "kitchen" else ((215, 235, 255), (190, 150, 110))
        p = Painter(size, gradient(size, wall, lerp(wall, (255, 255, 255), 0.4)))
        fy = round(h * 0.7)
        p.rect((-5, fy, w + 5, h + 5), fill=floor)
        for x in range(0, w + 100, 100):
            p.line([(x, fy), (x - 60, h)], fill=lerp(floor, (0, 0, 0), 0.15), width=3)
        if kind == "classroom":
            p.rect((w * 0.3, h * 0.12, w * 0.7, h * 0.45), fill=(60, 110, 80))
            p.rect((w * 0.3 - 10, h * 0.45, w * 0.7 + 10, h * 0.47), fill=(170, 120, 70))
        else:
            for i in range(4):
                x0 = w * 0.05 + i * w * 0.12
                p.rect((x0, fy - h * 0.25, x0 + w * 0.11, fy), fill=(150, 200, 220))
            p.rect((w * 0.04, fy - h * 0.27, w * 0.53, fy - h * 0.25), fill=(240, 240, 240))
        return p.done(), fy
    if kind == "island":
        p = Painter(size, gradient(size, (110, 200, 255), (215, 240, 255)))
        p.rect((-5, hz, w + 5, h + 5), fill=(70, 170, 230))
        p.ellipse((w * 0.15, hz + (h - hz) * 0.3, w * 0.85, h + (h - hz) * 0.4), fill=(245, 220, 150))
        return p.done(), hz
    raise ValueError("unknown background " + kind)


# ---------------------------------------------------------------- scenes

def read_styles():
    """styles.txt: name -> (style, size) of every drawing the tools compose with."""
    out = {}
    with open(os.path.join(HERE, "styles.txt"), encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith("#"):
                name, style, size = line.split()
                out[name] = (style, size)
    return out


STYLES = read_styles()
STYLE_NAMES = ("cartoon", "soft", "realistic")
SIZE_NAMES = ("small", "medium", "large")


class Theme:
    """What the scenes of one pack are made of.

    style: the one look of every drawing of the pack (styles.txt); check() refuses a mix.
    subjects: the main subjects, one per picture, in turn: a character or a place that fills a
    third to a half of the frame; ground: other things that stand on the ground (their bottom
    edge below the horizon); sky: things for the upper part; anywhere: things placed over the
    whole picture (under the sea, in space); ground_fill, sky_fill: small things for bare cells.
    settings: the places (background kinds) and times: the times of day the pack's pictures
    take in turn, so the pictures of a pack differ in place, light and subject."""

    def __init__(self, bg, subjects, ground=(), sky=(), anywhere=(), ground_fill=(), sky_fill=(), outline=False,
                 style="cartoon", settings=None, times=("day", "morning", "sunset", "night")):
        self.bg, self.subjects = bg, list(subjects)
        self.ground, self.sky, self.anywhere = list(ground), list(sky), list(anywhere)
        self.ground_fill, self.sky_fill, self.outline = list(ground_fill), list(sky_fill), outline
        self.style, self.settings, self.times = style, list(settings or [bg]), list(times)

    def drawings(self):
        return set(self.subjects) | set(self.ground) | set(self.sky) | set(self.anywhere) | set(self.ground_fill) | \
            set(self.sky_fill)

    def check(self):
        """Raises ValueError when a drawing is untagged or of another style than the pack's."""
        untagged = sorted(n for n in self.drawings() if n not in STYLES)
        if untagged:
            raise ValueError("%s: no style tag for %s" % (self.bg, ", ".join(untagged)))
        odd = sorted("%s (%s)" % (n, STYLES[n][0]) for n in self.drawings() if STYLES[n][0] != self.style)
        if odd:
            raise ValueError("%s is a %s pack; these drawings are not: %s" % (self.bg, self.style, ", ".join(odd)))
        if not self.subjects:
            raise ValueError("%s: no main subject" % self.bg)
        tiny = sorted(n for n in self.subjects if STYLES[n][1] == "small")
        if tiny:
            raise ValueError("%s: a small thing cannot be the main subject: %s" % (self.bg, ", ".join(tiny)))


class Scene:
    """The plan of one picture: its main subject, its place and its time of day."""

    def __init__(self, subject, setting, time):
        self.subject, self.setting, self.time = subject, setting, time

    def key(self):
        return (self.subject, self.setting, self.time)


def plan(theme, index):
    """Picture `index` (from 0) of a pack. Scenes are chosen in turn so that each picture differs
    from its neighbour in subject and, where the pack allows it, in place and time of day, each
    subject and each place at a time of day comes round as often as the others, and no two
    pictures share all three."""
    cache = theme.__dict__.setdefault("_plans", [])
    combos = [(st, tm) for tm in theme.times for st in theme.settings]
    while len(cache) <= index:
        prev = cache[-1] if cache else None
        used = {s.key() for s in cache}

        def count(pick):
            return sum(1 for s in cache if pick(s))

        best = None
        for order, (subject, (setting, time)) in enumerate(
                (sub, combo) for combo in combos for sub in theme.subjects):
            if (subject, setting, time) in used:
                continue
            score = (prev is not None and subject == prev.subject,
                     count(lambda s: s.subject == subject),
                     count(lambda s: (s.setting, s.time) == (setting, time)),
                     prev is not None and setting == prev.setting,
                     prev is not None and time == prev.time,
                     count(lambda s: s.setting == setting),
                     count(lambda s: s.time == time),
                     order)
            if best is None or score < best[0]:
                best = (score, Scene(subject, setting, time))
        if best is None:
            raise ValueError("%s: no scene left for picture %d" % (theme.bg, len(cache)))
        cache.append(best[1])
    return cache[index]


class Placed:
    def __init__(self, name, img, x, y, layer, role):
        self.name, self.img, self.x, self.y, self.layer, self.role = name, img, x, y, layer, role

    @property
    def box(self):
        return (self.x, self.y, self.x + self.img.size[0], self.y + self.img.size[1])


# A sky has one sun and one moon; there is no sun at night and no moon by day.
ONE_PER_PICTURE = {"sun", "sun_face", "cloud_sun", "moon_face", "moon_crescent", "moon_full", "rainbow"}
SUNS = {"sun", "sun_face", "cloud_sun", "rainbow"}
MOONS = {"moon_face", "moon_crescent", "moon_full"}


class Cycle:
    """Hands out a pool's names in a shuffled order, reshuffling when it runs out, so fillers vary."""

    def __init__(self, rng, names):
        self.rng, self.names, self.queue = rng, list(names), []

    def next(self):
        if not self.queue:
            self.queue = self.rng.sample(self.names, len(self.names))
        return self.queue.pop()


def _coverage(mask, box):
    region = mask.crop(box)
    hist = region.histogram()
    return 1.0 - hist[0] / max(1, region.size[0] * region.size[1])


# The rules every composed scene keeps (the tool enforces them, compose() checks them):
MAX_COPIES = 2          # of one drawing in one picture
MARGIN = 0.04           # of the picture's short side: nothing is cut by the frame
FAR_SCALE = 0.6         # a ground thing at the horizon is this much the size of one at the bottom
SUBJECT_SIDE = {"large": (0.58, 0.66), "medium": (0.48, 0.56)}   # of the short side: the main subject
SIDE = {"large": (0.3, 0.4), "medium": (0.2, 0.28), "small": (0.1, 0.16)}  # the other things, at the front
SMALL_MAX = 0.16        # a small thing (a bug, a flower, a star) is never drawn larger than this
FLAT_MAX = 0.1          # of the cells of a 9 x 9 cut that may hold no edge
# the small detail drawn over each kind of background (detail.py); the colouring pack has none
DETAIL_KIND = {"kids": "playground", "fantasy": "castle", "cute": "garden", "dino": "jungle", "vehicles": "city",
               "love": "garden", "halloween": "night", "space": "space", "underwater": "underwater",
               "farm": "farm", "winter": "winter", "winter_mountain": "winter", "beach": "beach", "meadow": "meadow"}


EDGE_STEP = 24      # as flat_cells.py measures a jigsaw's blank pieces, with PIL alone
EDGE_SHARE = 0.01


def flat_cells(img, grid):
    """The cells of a grid x grid cut that hold no edge, as (column, row), row 0 at the top: the
    measure of flat_cells.py (an edge pixel differs from its right or lower neighbour by EDGE_STEP
    in some channel; a cell with fewer than EDGE_SHARE edge pixels is flat)."""
    from PIL import ImageChops
    img = img.convert("RGB")
    w, h = img.size

    def steps(a, b, at):
        d = ImageChops.difference(a, b).split()
        m = ImageChops.lighter(ImageChops.lighter(d[0], d[1]), d[2]).point(lambda v: 255 if v >= EDGE_STEP else 0)
        out = Image.new("L", (w, h), 0)
        out.paste(m, at)
        return out

    edges = ImageChops.lighter(steps(img.crop((1, 0, w, h)), img.crop((0, 0, w - 1, h)), (0, 0)),
                               steps(img.crop((0, 1, w, h)), img.crop((0, 0, w, h - 1)), (0, 0)))
    flat = []
    for row in range(grid):
        for col in range(grid):
            box = (col * w // grid, row * h // grid, (col + 1) * w // grid, (row + 1) * h // grid)
            count = edges.crop(box).histogram()[255]
            if count < EDGE_SHARE * (box[2] - box[0]) * (box[3] - box[1]):
                flat.append((col, row))
    return flat


def detail_kind(setting):
    import detail
    return DETAIL_KIND.get(setting, setting if setting in detail.KINDS else None)


def compose(theme, seed, size=(650, 600), index=0, regions=(5, 5)):
    """Picture `index` of a pack (see plan()): returns (RGB image, placed items, scene). The main
    subject stands at the front, other things of the pack around it at sizes that fit their kind,
    smaller towards the horizon; the background carries small detail all over, and small things
    fill the cells a jigsaw would still cut blank. No drawing comes more than MAX_COPIES times,
    nothing is cut by the frame and every drawing has the pack's style."""
    import detail
    theme.check()
    scene = plan(theme, index)
    rng = random.Random(seed)
    w, h = size
    bg, hz = background(scene.setting, size, rng, scene.time, pale=theme.outline)
    kind = detail_kind(scene.setting)
    if kind and not theme.outline:
        bg = detail.detail(bg, kind, hz, random.Random(seed + "-detail"))
    unit = min(w, h)
    margin = round(unit * MARGIN)
    floating = scene.setting in ("underwater", "space")
    placed = []
    mask = Image.new("L", size, 0)
    on_ground = set(theme.ground) | set(theme.ground_fill) | set(theme.subjects)
    # no sun at night, no moon by day, and the bees and butterflies are asleep at night
    left_out = SUNS | {n for n in theme.drawings() if n.startswith(("bee", "butterfly"))} \
        if scene.time == "night" else MOONS

    def allowed(names):
        return [n for n in names if n not in left_out]

    def copies(name):
        return sum(1 for p in placed if p.name == name)

    def one_only(name):
        """A second sun or moon, or a second of a one-per-picture drawing."""
        for group in (SUNS, MOONS):
            if name in group and any(p.name in group for p in placed):
                return True
        return name in ONE_PER_PICTURE and copies(name) > 0

    def put(name, long_side, cx, bottom, layer, role):
        if copies(name) >= MAX_COPIES or one_only(name):
            return None
        if name in on_ground and bottom > hz and not floating:
            depth = min(1.0, (bottom - hz) / max(1.0, h - hz))
            long_side *= FAR_SCALE + (1.0 - FAR_SCALE) * depth
        if STYLES[name][1] == "small":
            long_side = min(long_side, unit * SMALL_MAX)
        long_side = min(long_side, unit - 2 * margin)
        img = sized(name, long_side, rng.random() < 0.5)
        if theme.outline:
            img = outlined(lineart(img), width=3)
        x = round(cx - img.size[0] / 2)
        y = round(bottom - img.size[1])
        x = min(max(x, margin), w - margin - img.size[0])
        y = min(max(y, margin), h - margin - img.size[1])
        item = Placed(name, img, x, y, layer, role)
        placed.append(item)
        mask.paste(255, item.box[:2], img.getchannel("A").point(lambda a: 255 if a > 40 else 0))
        return item

    def best_spot(long_side, y_lo, y_hi, tries=24):
        best, best_cov = None, 2.0
        for _ in range(tries):
            cx = rng.uniform(long_side * 0.4, w - long_side * 0.4)
            bottom = rng.uniform(y_lo, max(y_lo, y_hi))
            box = (max(0, round(cx - long_side / 2)), max(0, round(bottom - long_side)),
                   min(w, round(cx + long_side / 2)), min(h, round(bottom)))
            if box[2] <= box[0] or box[3] <= box[1]:
                continue
            cov = _coverage(mask, box)
            if cov < best_cov:
                best, best_cov = (cx, bottom), cov
        return best

    def side_of(name, sizes=SIDE):
        lo, hi = sizes[STYLES[name][1]]
        return unit * rng.uniform(lo, hi)

    # The main subject, at the front and near the middle.
    subject = scene.subject
    side = side_of(subject, SUBJECT_SIDE)
    cx = w * rng.uniform(0.35, 0.65)
    bottom = h * rng.uniform(0.7, 0.8) if floating else h - margin - rng.uniform(0, h * 0.03)
    put(subject, side, cx, bottom, 2, "subject")

    # Things that keep it company: on the ground (or all over, under the sea and in space), and in the sky.
    pool_g = [n for n in rng.sample(theme.ground, len(theme.ground)) if n != subject]
    pool_s = allowed(rng.sample(theme.sky, len(theme.sky)))
    pool_a = allowed([n for n in rng.sample(theme.anywhere, len(theme.anywhere)) if n != subject])
    for name in pool_g[:rng.choice((2, 3))]:
        side = side_of(name)
        spot = best_spot(side, hz + side * 0.55, h - 5)
        if spot:
            put(name, side, spot[0], spot[1], 2, "company")
    for name in pool_s[:rng.choice((1, 2))]:
        side = side_of(name) * 0.75
        spot = best_spot(side, side + 5, hz + side * 0.1)
        if spot:
            put(name, side, spot[0], spot[1], 1, "sky")
    for name in pool_a[:rng.choice((3, 4))]:
        side = side_of(name)
        spot = best_spot(side, side * 0.8, h + side * 0.1)
        if spot:
            put(name, side, spot[0], spot[1], 2, "company")

    def render():
        out = bg.convert("RGBA")
        for item in sorted(placed, key=lambda p: (p.layer if p.layer < 2 else 2, p.box[3] if p.layer >= 2 else 0)):
            out.alpha_composite(item.img, (item.x, item.y))
        return out.convert("RGB")

    # Fill what is still bare: first the coarse regions nothing covers, then every cell of a 9 x 9
    # cut that holds no edge yet, with small things, so even the smallest piece shows something.
    fill_g = Cycle(rng, allowed(theme.ground_fill or theme.anywhere or theme.ground))
    fill_s = Cycle(rng, allowed(theme.sky_fill or theme.anywhere or theme.sky))

    def fill(box, lo, hi):
        cx = (box[0] + box[2]) / 2 + rng.uniform(-0.15, 0.15) * (box[2] - box[0])
        cy = (box[1] + box[3]) / 2 + rng.uniform(-0.15, 0.15) * (box[3] - box[1])
        ground_cell = cy > hz
        pool = fill_g if ground_cell else fill_s
        side = min(box[2] - box[0], box[3] - box[1]) * rng.uniform(lo, hi)
        name = pool.next()
        for _ in range(len(pool.names)):
            if copies(name) < MAX_COPIES and not one_only(name):
                break
            name = pool.next()
        else:
            return      # every filler is used up: the background's detail fills this cell
        put(name, side, cx, cy + side / 2, 3 if ground_cell else 0, "filler")

    rx, ry = regions
    cells = [(i, j) for j in range(ry) for i in range(rx)]
    rng.shuffle(cells)
    for i, j in cells:
        box = (i * w // rx, j * h // ry, (i + 1) * w // rx, (j + 1) * h // ry)
        if _coverage(mask, box) <= 0.03:
            fill(box, 0.7, 0.9)
    for _round in range(3):
        bare = flat_cells(render(), 9)
        rng.shuffle(bare)
        for i, j in bare:
            fill((i * w // 9, j * h // 9, (i + 1) * w // 9, (j + 1) * h // 9), 1.0, 1.25)

    for item in placed:
        assert copies(item.name) <= MAX_COPIES, item.name
        assert STYLES[item.name][0] == theme.style, item.name
        x0, y0, x1, y1 = item.box
        assert x0 >= margin and y0 >= margin and x1 <= w - margin and y1 <= h - margin, item.name
    return render(), placed, scene


PALETTE_QUALITY = "80-95"   # pngquant's range: below 80 the picture is kept lossless instead


def save_png(img, path, optimize=True, palette=False, speed=1, quality=PALETTE_QUALITY):
    """Writes a PNG. With palette=True the picture is quantised to 256 colours by pngquant
    (dithered, about a third of the size, no change a child can see); pictures that must stay
    exact (the spot-the-difference pairs) are never written so."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if palette:
        import subprocess
        import tempfile
        with tempfile.TemporaryDirectory() as work:
            full = os.path.join(work, "full.png")
            img.convert("RGB").save(full, compress_level=1)
            try:
                done = subprocess.run(["pngquant", "--quality", quality, "--speed", str(speed), "--strip", "--force",
                                       "--output", path, full])
                if done.returncode == 0:
                    return
            except FileNotFoundError:  # no pngquant here: the picture is written lossless
                print("save_png: pngquant not found; %s written lossless" % path, file=sys.stderr)
    if optimize:
        img.save(path, optimize=True)
    else:
        img.save(path, compress_level=6)
