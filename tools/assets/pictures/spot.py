"""Spot-the-difference pairs: the same scene twice, with five edits in picture b.

Each scene is a drawn background with items laid out on a loose grid, none overlapping. Five items
(or empty places) are edited, one of each kind: "removed" (gone in b), "added" (only in b),
"recoloured" (colours turned round the colour wheel), "mirrored" (flipped left to right) and
"moved" (shifted sideways). Edit boxes are at least 60 px apart, so the game's detector sees each
edit as one region.

Before a pair is written it is checked the way the game looks at it: the pictures are compared in
7 x 7 blocks (a block differs when one channel's average differs by more than 0.12), each
differing block marks the lattice points up to 2 blocks around it, and touching marks make one
region. A pair is kept only when that gives exactly one region per edit box and no difference
lies outside the boxes; otherwise the next layout is tried.
"""
import json
import os
import random

from PIL import Image, ImageChops

import art

SIZE = (900, 700)
PAIR_COUNT = 12
MIN_GAP = 60            # px between edit boxes
BLOCK, TOLERANCE, SPREAD = 7, 0.12, 2   # the detector's defaults
KINDS = ["removed", "added", "recoloured", "mirrored", "moved"]

# (background, items): items that read well at about 130-190 px, with a good mix of colours
SCENES = [
    ("meadow", ["cow", "pig", "sheep", "rooster", "duck", "tree_round", "flower_pink", "ladybug_dots", "frog_happy",
                "sun_face", "butterfly_bright", "bush", "snail_fast", "owl", "house_brown", "kite", "tulips"]),
    ("underwater", ["angelfish", "pufferfish", "crab", "starfish", "shell", "jellyfish", "seahorse", "yellow_fish",
                    "orange_fish", "coral_pink", "striped_fish", "turtle", "dolphin", "seaweed", "green_fish", "bubble"]),
    ("kids", ["teddy_bow", "blocks", "toy_train", "beach_ball", "wagon", "duck", "kite", "balloons", "gift_blue",
              "gift_yellow", "ball_stars", "cupcake", "birthday_cake", "paper_plane", "slide", "party_hat"]),
    ("winter", ["snowman", "xmas_tree", "penguin_cartoon", "igloo", "sled", "mitten_red", "mitten_blue", "gift_green",
                "snowflake_drawn", "star_blue", "chalet_snow", "candy_cane", "wreath", "fir",
                "gift_blue", "xmas_tree_lights", "star_yellow"]),
    ("space", ["saturn", "earth", "rocket", "rocket_drawn", "ufo", "planet_purple", "planet_green", "star_yellow",
               "star_pink", "comet", "moon_full", "mars", "sun_face", "jupiter", "star_blue"]),
    ("fantasy", ["castle_pink", "castle_blue", "toadstool", "crown", "wand", "dragon_green", "fairy_house_stars",
                 "rainbow", "star_yellow", "hot_air_balloon", "flower_violet", "butterfly_purple", "wizard_dog",
                 "moon_face", "mushroom"]),
    ("cute", ["teddy_soft", "piglet", "monkey", "puppy_yellow", "ice_cream", "cupcake", "strawberry", "lolly_red",
              "smiley_flower", "heart_pink", "ladybug", "bee", "butterfly_red", "frog_happy", "balloons_bunch"]),
    ("dino", ["dino_blue", "stegosaurus", "triceratops", "dino_green", "volcano", "palm_drawn", "egg_blue", "egg_green",
              "dragon_green", "fern", "stegosaurus_green", "dino_lime", "sun_face", "cloud", "lizard"]),
    ("vehicles", ["car_red", "bus_red", "tractor", "bicycle", "truck", "plane_jet", "hot_air_balloon", "boat_red",
                  "sailboat_blue", "rocket", "bus_blue", "bike_blue", "toy_train", "lighthouse", "kite"]),
    ("love", ["heart_red", "heart_purple", "teddy_heart", "gift_pink", "cake_pink", "tulips", "swan", "heart_balloons",
              "flower_pot", "red_flower", "strawberry", "cherries", "butterfly_red", "heart_glossy", "dove"]),
    ("halloween", ["pumpkin", "ghost", "cat_black", "witch_hat", "bat_cute", "moon_face", "spider_cartoon",
                   "castle_blue", "lollipop_swirl", "sweet_pink", "sweet_green", "owl", "toadstool", "star_yellow"]),
    ("beach", ["sandcastle", "parasol", "crab", "starfish", "shell", "beach_ball", "sailboat", "palm_drawn",
               "ice_lolly", "surfboard", "duck", "sun_face", "boat_red", "watermelon", "ice_cream"]),
]


def saturation(img):
    hsv = img.convert("RGB").convert("HSV")
    s = hsv.getchannel("S")
    a = img.getchannel("A").point(lambda v: 255 if v > 128 else 0)
    hist = s.histogram(mask=a)
    n = sum(hist)
    return sum(i * c for i, c in enumerate(hist)) / max(1, n) / 255


def recolour(img):
    """Turns every colour half-way round the colour wheel (alpha kept)."""
    r, g, b, a = img.split()
    hsv = Image.merge("RGB", (r, g, b)).convert("HSV")
    h, s, v = hsv.split()
    h = h.point(lambda x: (x + 128) % 256)
    out = Image.merge("HSV", (h, s, v)).convert("RGB")
    out.putalpha(a)
    return out


def asymmetry(img):
    diff = ImageChops.difference(img.convert("RGB"), img.transpose(Image.FLIP_LEFT_RIGHT).convert("RGB")).convert("L")
    hist = diff.histogram()
    return sum(hist[40:]) / max(1, img.size[0] * img.size[1])


def union(a, b):
    return (min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), max(a[3], b[3]))


def gap(a, b):
    dx = max(b[0] - a[2], a[0] - b[2], 0)
    dy = max(b[1] - a[3], a[1] - b[3], 0)
    return max(dx, dy)


def alpha_box(img, x, y):
    bb = img.getchannel("A").getbbox()
    return (x + bb[0], y + bb[1], x + bb[2], y + bb[3])


def layout(rng, bg_kind, names):
    """Items on a jittered 5 x 3 grid; returns (background, [[name, img, x, y]], spare names, cell size)."""
    w, h = SIZE
    bg, _hz = art.background(bg_kind, SIZE, rng)
    cols, rows = 5, 3
    cw, ch = w / cols, h / rows
    slots = [(c, r) for r in range(rows) for c in range(cols)]
    pool = rng.sample(names, len(names))
    used = min(len(slots), len(pool) - 2)  # keep two drawings back for the "added" edit
    items = []
    for i, (c, r) in enumerate(slots[:used]):
        side = rng.uniform(0.76, 0.9) * min(cw, ch)
        img = art.sized(pool[i], side, rng.random() < 0.5)
        x = round(c * cw + (cw - img.size[0]) / 2 + rng.uniform(-0.1, 0.1) * cw)
        y = round(r * ch + (ch - img.size[1]) / 2 + rng.uniform(-0.1, 0.1) * ch)
        items.append([pool[i], img, x, y])
    return bg, items, pool[used:], (cw, ch)


def paint(bg, items):
    out = bg.convert("RGBA")
    for _name, img, x, y in items:
        out.alpha_composite(img, (x, y))
    return out.convert("RGB")


def detector_regions(a, b):
    """The regions the game's detector finds, as lists of differing blocks (bx, by), y from the top."""
    w, h = a.size
    nbx, nby = (w - BLOCK // 2 * 2) // BLOCK, h // BLOCK  # blocks whose centre is below w - h
    # Blocks are counted from the bottom edge in the game; with h a multiple of 7 they are the same
    # rows counted from the top.
    assert h % BLOCK == 0
    ra = a.crop((0, 0, nbx * BLOCK, nby * BLOCK)).reduce(BLOCK)
    rb = b.crop((0, 0, nbx * BLOCK, nby * BLOCK)).reduce(BLOCK)
    pa, pb = ra.load(), rb.load()
    limit = TOLERANCE * 255
    differing = set()
    for by in range(nby):
        for bx in range(nbx):
            ca, cb = pa[bx, by], pb[bx, by]
            if any(abs(ca[k] - cb[k]) > limit for k in range(3)):
                differing.add((bx, by))
    marked = {}
    for bx, by in differing:
        for dx in range(-SPREAD, SPREAD + 1):
            for dy in range(-SPREAD, SPREAD + 1):
                marked.setdefault((bx + dx, by + dy), set()).add((bx, by))
    seen, regions = set(), []
    for start in marked:
        if start in seen:
            continue
        stack, blocks = [start], set()
        seen.add(start)
        while stack:
            p = stack.pop()
            blocks |= marked[p]
            for dx in (-1, 0, 1):
                for dy in (-1, 0, 1):
                    q = (p[0] + dx, p[1] + dy)
                    if q in marked and q not in seen:
                        seen.add(q)
                        stack.append(q)
        regions.append(blocks)
    return regions


def check_pair(a, b, boxes):
    """None when the pair is sound, else the reason."""
    diff = ImageChops.difference(a, b).convert("L").point(lambda v: 255 if v else 0)
    inside = Image.new("L", a.size, 0)
    for box in boxes:
        inside.paste(255, box)
    outside = ImageChops.subtract(diff, inside)
    if outside.getbbox():
        return "difference outside the boxes at %s" % (outside.getbbox(),)
    regions = detector_regions(a, b)
    if len(regions) != len(boxes):
        return "%d regions for %d edits" % (len(regions), len(boxes))
    hit = set()
    for blocks in regions:
        xs = [bx * BLOCK for bx, _ in blocks]
        ys = [by * BLOCK for _, by in blocks]
        region_box = (min(xs), min(ys), max(xs) + BLOCK, max(ys) + BLOCK)
        owners = [i for i, bx in enumerate(boxes) if gap(region_box, bx) == 0]
        if len(owners) != 1:
            return "a region touches %d boxes" % len(owners)
        hit.add(owners[0])
    if len(hit) != len(boxes):
        return "an edit is not seen"
    return None


def make_one(seed, bg_kind, names):
    rng = random.Random(seed)
    w, h = SIZE
    bg, items, spare, (cw, ch) = layout(rng, bg_kind, names)
    if not spare:
        return None
    # Candidates for each kind, then pick five items far enough apart.
    order = list(range(len(items)))
    rng.shuffle(order)
    chosen, boxes, kinds = {}, [], []
    a_items = [list(it) for it in items]
    b_items = [list(it) for it in items]
    for kind in KINDS:
        for i in order:
            if i in chosen:
                continue
            name, img, x, y = items[i]
            box = alpha_box(img, x, y)
            if kind == "recoloured" and saturation(img) < 0.35:
                continue
            if kind == "mirrored" and asymmetry(img) < 0.2:
                continue
            if kind == "moved":
                dx = round(img.size[0] * 0.45) * (1 if x + img.size[0] * 1.45 < w else -1)
                box = union(box, alpha_box(img, x + dx, y))
            if kind == "added":
                new = art.sized(spare[0], max(img.size), rng.random() < 0.5)
                nx, ny = x + (img.size[0] - new.size[0]) // 2, y + (img.size[1] - new.size[1]) // 2
                box = alpha_box(new, nx, ny)
            box = (max(0, box[0] - 2), max(0, box[1] - 2), min(w, box[2] + 2), min(h, box[3] + 2))
            if box[2] - box[0] < 40 or box[3] - box[1] < 40:
                continue
            if box[2] > w - 7 or box[0] < 7 or box[1] < 7 or box[3] > h - 7:
                continue
            if any(gap(box, other) < MIN_GAP for other in boxes):
                continue
            chosen[i] = kind
            boxes.append(box)
            kinds.append(kind)
            if kind == "removed":
                b_items[i] = None
            elif kind == "added":
                a_items[i] = None
                b_items[i] = [spare[0], new, nx, ny]
            elif kind == "recoloured":
                b_items[i] = [name, recolour(img), x, y]
            elif kind == "mirrored":
                b_items[i] = [name, img.transpose(Image.FLIP_LEFT_RIGHT), x, y]
            elif kind == "moved":
                b_items[i] = [name, img, x + dx, y]
            break
        else:
            return None
    # Items that are not edited must keep clear of the edit boxes, or they would hide a change.
    for i, it in enumerate(items):
        if i not in chosen:
            box = alpha_box(it[1], it[2], it[3])
            if any(gap(box, eb) == 0 for eb in boxes):
                a_items[i] = b_items[i] = None
    a = paint(bg, [it for it in a_items if it])
    b = paint(bg, [it for it in b_items if it])
    reason = check_pair(a, b, boxes)
    if reason:
        return None
    return a, b, list(zip(kinds, boxes))


def make_pairs(data_dir, count=PAIR_COUNT):
    w, h = SIZE
    pairs = []
    for n in range(1, count + 1):
        bg_kind, names = SCENES[(n - 1) % len(SCENES)]
        for attempt in range(200):
            made = make_one("pair-%d-%d" % (n, attempt), bg_kind, names)
            if made:
                break
        else:
            raise SystemExit("spot pair %d: no sound layout found" % n)
        a, b, edits = made
        rel_a, rel_b = "pictures/spot/%da.png" % n, "pictures/spot/%db.png" % n
        art.save_png(a, os.path.join(data_dir, rel_a))
        art.save_png(b, os.path.join(data_dir, rel_b))
        out_edits = []
        for kind, (x0, y0, x1, y1) in sorted(edits, key=lambda e: (e[1][1], e[1][0])):
            # PIL boxes are top-down; the catalogue's origin is the bottom-left corner, y up.
            out_edits.append({"kind": kind, "x": x0, "y": h - y1, "w": x1 - x0, "h": y1 - y0})
        pairs.append({"a": rel_a, "b": rel_b, "width": w, "height": h, "edits": out_edits})
    path = os.path.join(data_dir, "catalogues", "pairs.json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump({"origin": "bottom-left", "pairs": pairs}, f, indent=1)
        f.write("\n")
