"""Spot-the-difference pairs: the same scene twice, with five changes in picture b.

Each scene is a dense little world: a drawn background with its small detail (detail.py), things
in the sky, and three depth bands of things standing on the ground, smaller further back, each
band overlapping the next and neighbours overlapping a little. Five things are changed, each a
change of a part that a five-year-old can find in about a minute, never a mirror:
  "part_missing"  a thing wears a hat (a crown, a bow...) in a and not in b;
  "part_added"    a thing gets one in b;
  "pattern"       a thing gets a patch of spots in b;
  "recoloured"    a thing that comes in every colour (a balloon, a gift, a car...) turns another
                  clear colour;
  "removed"       a thing of the scene is gone in b.
Every change covers at least MIN_SIZE pixels each way and lies at least MIN_GAP pixels from the
others, so it is a fingertip wide on a phone and the game's detector sees it as one region.

Before a pair is written it is checked the way the game looks at it: the pictures are compared in
7 x 7 blocks (a block differs when one channel's average differs by more than 0.12), each
differing block marks the lattice points up to 2 blocks around it, and touching marks make one
region. A pair is kept only when that gives exactly one region per edit box and no difference
lies outside the boxes; otherwise the next layout is tried. check_pairs.py checks the shipped
pairs again with the game's own detector.
"""
import json
import os
import random

from PIL import Image, ImageChops

import art
import detail

SIZE = (900, 700)
PAIR_COUNT = 12
MIN_GAP = 60            # px between edit boxes
MIN_SIZE = 60           # px each way of every edit box
MIN_VISIBLE_BLOCKS = 10  # clearly differing 7 x 7 blocks in every edit box
BLOCK, TOLERANCE, SPREAD = 7, 0.12, 2   # the detector's defaults
KINDS = ["part_missing", "part_added", "pattern", "recoloured", "removed"]

# things of the sky (drawn high, small); the rest stand on the ground
SKY = {"sun_face", "cloud", "moon_face", "moon_full", "kite", "plane_jet", "hot_air_balloon", "rainbow", "comet",
       "ufo", "plane_twin", "moon_crescent", "saturn", "earth", "jupiter", "mars", "planet_purple", "planet_green", "star_yellow", "star_pink",
       "star_blue", "snowflake_drawn", "bat_cute", "dove", "balloons", "balloons_bunch", "heart_balloons",
       "paper_plane", "butterfly_bright", "butterfly_purple", "butterfly_red", "bubble", "jellyfish"}
# things that come in every colour: a recolour of them still makes sense
ANY_COLOUR = {"gift_blue", "gift_yellow", "gift_green", "gift_pink", "balloons", "kite", "beach_ball", "ball_stars",
              "car_red", "bus_red", "bus_blue", "truck", "tractor", "bicycle", "bike_blue", "boat_red",
              "sailboat_blue", "mitten_red", "mitten_blue", "party_hat", "lolly_red", "lollipop_swirl", "sweet_pink",
              "sweet_green", "flower_pink", "flower_violet", "tulips", "red_flower", "heart_red", "heart_purple",
              "heart_pink", "heart_glossy", "cupcake", "ice_cream", "ice_lolly", "parasol", "surfboard", "sled",
              "toy_train", "wagon", "blocks", "crown", "wand", "witch_hat", "castle_pink", "castle_blue",
              "fairy_house_stars", "house_brown", "sandcastle", "teddy_bow", "teddy_soft", "teddy_heart",
              "balloons_bunch", "heart_balloons", "candy_cane", "birthday_cake", "cake_pink", "egg_blue",
              "egg_green", "shell", "starfish", "coral_pink", "star_yellow", "star_pink", "star_blue",
              "ufo", "rocket", "rocket_drawn", "planet_purple", "planet_green", "hot_air_balloon", "umbrella",
              "flower_pot", "gift_navy", "lolly_green", "lolly_orange", "paper_plane", "swan",
              # toy dinosaurs and dragons come in every colour too
              "dino_blue", "dino_green", "dino_lime", "stegosaurus", "stegosaurus_green", "triceratops",
              "dragon_green"}
# what a thing may wear or carry: (drawing, share of the thing's size)
HATS = [("party_hat", 0.42), ("party_hat_blue", 0.42), ("crown", 0.45), ("heart_red", 0.36), ("star_yellow", 0.38),
        ("flower_pink", 0.36)]
SPOT_COLOURS = [(240, 60, 80), (255, 210, 40), (60, 140, 240), (250, 250, 250), (120, 60, 200), (40, 170, 90)]
# the detail kind drawn under each scene
DETAIL_KIND = {"kids": "playground", "fantasy": "castle", "cute": "garden", "dino": "jungle", "vehicles": "city",
               "love": "garden", "halloween": "night", "space": "space", "underwater": "underwater",
               "meadow": "meadow", "winter": "winter", "beach": "beach"}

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
    ("space", ["saturn", "rocket", "rocket_drawn", "ufo", "planet_purple", "planet_green", "star_yellow",
               "star_pink", "comet", "moon_face", "moon_crescent", "sun_face", "star_blue"]),
    ("fantasy", ["castle_pink", "castle_blue", "toadstool", "crown", "wand", "dragon_green", "fairy_house_stars",
                 "rainbow", "star_yellow", "hot_air_balloon", "flower_violet", "butterfly_purple", "wizard_dog",
                 "moon_face", "mushroom"]),
    ("cute", ["teddy_soft", "piglet", "monkey", "puppy_yellow", "ice_cream", "cupcake", "strawberry", "lolly_red",
              "heart_pink", "ladybug", "bee", "butterfly_red", "frog_happy", "balloons_bunch"]),
    ("dino", ["dino_blue", "stegosaurus", "triceratops", "dino_green", "volcano", "palm_drawn", "egg_blue", "egg_green",
              "dragon_green", "fern", "stegosaurus_green", "dino_lime", "sun_face", "cloud", "lizard"]),
    ("vehicles", ["car_red", "bus_red", "tractor", "bicycle", "truck", "plane_jet", "hot_air_balloon", "bus_white",
                  "wagon", "rocket", "bus_blue", "bike_blue", "toy_train", "plane_twin", "kite"]),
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


def recolour(img, turn=96):
    """Turns every colour `turn` of 256 steps round the colour wheel (alpha kept)."""
    r, g, b, a = img.split()
    hsv = Image.merge("RGB", (r, g, b)).convert("HSV")
    h, s, v = hsv.split()
    h = h.point(lambda x: (x + turn) % 256)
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


class Thing:
    def __init__(self, name, img, x, y):
        self.name, self.img, self.x, self.y = name, img, x, y
        self.hat = None          # (img, x, y) worn over the thing

    def box(self):
        return alpha_box(self.img, self.x, self.y)

    def copy(self):
        t = Thing(self.name, self.img, self.x, self.y)
        t.hat = self.hat
        return t


def layout(rng, bg_kind, names):
    """A dense scene: (background, things back to front, names not used)."""
    w, h = SIZE
    bg, horizon = art.background(bg_kind, SIZE, rng)
    bg = detail.detail(bg, DETAIL_KIND[bg_kind], horizon, rng)
    pool = rng.sample(names, len(names))
    sky = [n for n in pool if n in SKY] if bg_kind != "space" else []   # in space everything floats
    ground = [n for n in pool if n not in SKY or bg_kind == "space"]
    things = []
    for i, name in enumerate(sky[:2]):          # at most two things in the sky
        img = art.sized(name, rng.uniform(110, 140), rng.random() < 0.5)
        x = round(w * (0.12 + 0.55 * i) + rng.uniform(0, w * 0.2))
        y = round(rng.uniform(12, max(14, horizon * 0.45 - img.size[1] * 0.5)))
        things.append(Thing(name, img, min(w - img.size[0] - 8, x), y))
    floor = max(horizon, round(h * 0.42))
    bands = [(floor + 20, (110, 135), 5), (floor + (h - floor) * 0.55, (150, 180), 4), (h - 14, (185, 215), 3)]
    used = 0
    for base, (lo, hi), count in bands:
        step = w / count
        for k in range(count):
            if used >= len(ground) - 1:      # one is kept back
                break
            name = ground[used]
            used += 1
            img = art.sized(name, rng.uniform(lo, hi), rng.random() < 0.5)
            x = round(step * k + (step - img.size[0]) / 2 + rng.uniform(-0.18, 0.18) * step)
            x = max(8, min(w - img.size[0] - 8, x))
            y = round(base - img.size[1] + rng.uniform(-8, 8))
            things.append(Thing(name, img, x, max(8, y)))
    return bg, things, ground[used:] + sky[2:]


def paint(bg, things):
    out = bg.convert("RGBA")
    for t in things:
        if t is None:
            continue
        out.alpha_composite(t.img, (t.x, t.y))
        if t.hat:
            out.alpha_composite(t.hat[0], (t.hat[1], t.hat[2]))
    return out.convert("RGB")


def hat_for(rng, thing):
    """A hat (or a bow, a star...) sitting on the top of the thing: (img, x, y), or None."""
    name, share = rng.choice(HATS)
    side = max(MIN_SIZE + 8, round(max(thing.img.size) * share))
    img = art.sized(name, side)
    x0, y0, x1, _y1 = thing.box()
    x = round((x0 + x1) / 2 - img.size[0] / 2 + rng.uniform(-0.15, 0.15) * (x1 - x0))
    y = round(y0 - img.size[1] * 0.4)   # worn: its lower part over the thing's top
    if y < 8 or x < 8 or x + img.size[0] > SIZE[0] - 8:
        return None
    return img, x, y


def spotted(rng, img):
    """The drawing with a patch of round spots on its body (inside its solid pixels), or None."""
    from PIL import ImageDraw, ImageFilter
    solid = img.getchannel("A").point(lambda v: 255 if v > 200 else 0).filter(ImageFilter.MinFilter(9))
    bb = solid.getbbox()
    if not bb or bb[2] - bb[0] < 80 or bb[3] - bb[1] < 80:
        return None
    cx = rng.uniform(bb[0] + 40, bb[2] - 40)
    cy = rng.uniform(bb[1] + 40, bb[3] - 40)
    if not solid.getpixel((int(cx), int(cy))):
        return None
    mean = img.convert("RGB").resize((1, 1), Image.BOX, box=bb).getpixel((0, 0))
    colour = max(SPOT_COLOURS, key=lambda c: sum(abs(a - b) for a, b in zip(c, mean)))
    layer = Image.new("L", img.size, 0)
    draw = ImageDraw.Draw(layer)
    for gx in (-1, 0, 1):
        for gy in (-1, 0, 1):
            if (gx + gy) % 2 and rng.random() < 0.3:
                continue
            x, y, r = cx + gx * 24 + rng.uniform(-4, 4), cy + gy * 24 + rng.uniform(-4, 4), rng.uniform(8, 11)
            draw.ellipse((x - r, y - r, x + r, y + r), fill=255)
    layer = ImageChops.multiply(layer, solid)
    out = img.copy()
    out.paste(Image.new("RGBA", img.size, colour + (255,)), (0, 0), layer)
    return out


def visible_blocks(a, b, box):
    """How many 7 x 7 blocks of the box (counted from its corner) differ clearly: one channel's
    average by more than the detector's tolerance."""
    x0, y0, x1, y1 = box
    n_x, n_y = (x1 - x0) // BLOCK, (y1 - y0) // BLOCK
    if n_x < 1 or n_y < 1:
        return 0
    crop = (x0, y0, x0 + n_x * BLOCK, y0 + n_y * BLOCK)
    ra, rb = a.crop(crop).reduce(BLOCK).load(), b.crop(crop).reduce(BLOCK).load()
    limit = TOLERANCE * 255
    return sum(1 for j in range(n_y) for i in range(n_x) if any(abs(ra[i, j][k] - rb[i, j][k]) > limit for k in range(3)))


def diff_box(a, b):
    bb = ImageChops.difference(a, b).getbbox()
    return bb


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
    """One pair: (a, b, [(kind, box)]) with PIL boxes (top-down), or None when this seed's layout
    cannot hold five fair changes."""
    rng = random.Random(seed)
    w, h = SIZE
    bg, things, _spare = layout(rng, bg_kind, names)
    a_things = [t.copy() for t in things]
    plain = paint(bg, a_things)
    order = list(range(len(things)))
    rng.shuffle(order)
    edits = {}     # index -> (kind, b thing or None, a thing)
    boxes = []
    for kind in KINDS:
        for i in order:
            if i in edits:
                continue
            t = things[i]
            a_t, b_t = t.copy(), t.copy()
            if kind in ("part_missing", "part_added"):
                if (t.name in SKY and bg_kind != "space") or max(t.img.size) < 150:
                    continue
                hat = hat_for(rng, t)
                if not hat:
                    continue
                if kind == "part_missing":
                    a_t.hat = hat
                else:
                    b_t.hat = hat
            elif kind == "pattern":
                img = spotted(rng, t.img)
                if img is None:
                    continue
                b_t.img = img
            elif kind == "recoloured":
                if t.name not in ANY_COLOUR or saturation(t.img) < 0.35:
                    continue
                b_t.img = recolour(t.img)
            elif kind == "removed":
                b_t = None
            # the change alone, on the scene as it is: its box is where the pictures differ
            trial_a = [x.copy() for x in a_things]
            trial_b = [x.copy() for x in a_things]
            trial_a[i] = a_t
            trial_b[i] = b_t
            box = diff_box(paint(bg, trial_a), paint(bg, trial_b))
            if not box:
                continue
            box = (max(0, box[0] - 2), max(0, box[1] - 2), min(w, box[2] + 2), min(h, box[3] + 2))
            if box[2] - box[0] < MIN_SIZE or box[3] - box[1] < MIN_SIZE:
                continue
            if box[2] > w - 7 or box[0] < 7 or box[1] < 7 or box[3] > h - 7:
                continue
            if any(gap(box, other) < MIN_GAP for other in boxes):
                continue
            # a hat sits over its neighbours: it must not reach another change
            edits[i] = (kind, b_t, a_t)
            a_things[i] = a_t
            boxes.append(box)
            break
        else:
            return None
    b_things = list(a_things)
    for i, (kind, b_t, _a_t) in edits.items():
        b_things[i] = b_t
    a = paint(bg, a_things)
    b = paint(bg, b_things)
    kinds = [edits[i][0] for i in edits]
    # boxes again, on the finished pair: each change may be partly hidden by another's hat
    final = []
    for kind, box in zip(kinds, boxes):
        sub = ImageChops.difference(a.crop(box), b.crop(box)).getbbox()
        if not sub:
            return None
        bx = (box[0] + sub[0], box[1] + sub[1], box[0] + sub[2], box[1] + sub[3])
        if bx[2] - bx[0] < MIN_SIZE or bx[3] - bx[1] < MIN_SIZE:
            return None
        bx = (max(0, bx[0] - 2), max(0, bx[1] - 2), min(w, bx[2] + 2), min(h, bx[3] + 2))
        if visible_blocks(a, b, bx) < MIN_VISIBLE_BLOCKS:
            return None      # hidden behind something in front: not fair
        final.append(bx)
    reason = check_pair(a, b, final)
    if reason:
        return None
    return a, b, list(zip(kinds, final))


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
