"""The scene builder's backgrounds and sticker catalogue (data/catalogues/builder.json).

Backgrounds are drawn scenery with room in front for stickers, BG_SIZE pixels, with the small
detail of detail.py over them so that a jigsaw cut from a photographed scene has no blank pieces
(flat_cells.py: at most a third of a 6 x 6 grid may hold no edge; the tool refuses more). They
are written as palette PNG. Background 0 is
the one unlocked from the start, so it is the friendliest. Stickers are the parts themselves
(RGBA, trimmed, long side 256 px): import_clipart.py writes the parts named in CATEGORIES to
data/pictures/builder/stickers/ instead of parts/, so each drawing is stored once.
"""
import json
import os
import random

import art
import detail
import flat_cells

BG_SIZE = (1600, 900)

# category key -> stickers, in display order; the first is the category's icon
CATEGORIES = {
    "farm_animals": ["cow", "pig", "sheep", "goat", "rooster", "piglet", "duck", "cat_grey", "puppy_spots", "dog_brown"],
    "wild_animals": ["elephant", "monkey", "kangaroo", "elephant_grey", "armadillo", "frog_happy", "turtle", "lizard",
                     "owl", "flamingo"],
    "birds": ["canary", "dove", "owl", "flamingo", "rooster", "swan", "puffin", "penguin", "penguin_cartoon",
              "penguin_mum"],
    "bugs": ["ladybug_dots", "bee", "bee_small", "ladybug", "ladybug_red", "butterfly_purple", "butterfly_orange",
             "butterfly_red", "butterfly_bright", "grasshopper", "snail", "ant"],
    "sea_animals": ["orange_fish", "angelfish", "pufferfish", "brown_fish", "striped_fish", "green_fish", "seahorse",
                    "yellow_fish", "dolphin", "whale", "jellyfish", "crab"],
    "seabed": ["starfish", "shell", "coral_pink", "coral_orange", "seaweed", "bubble", "turtle", "plesiosaur",
               "dolphin_small"],
    "beach": ["sandcastle", "parasol", "crab", "starfish", "shell", "beach_ball", "surfboard", "duck", "ice_lolly",
              "sailboat", "watermelon", "table_chairs"],
    "dinosaurs": ["dino_green", "dino_blue", "dragon_green", "dino_long", "dino_lime", "dino_grazer", "stegosaurus",
                  "stegosaurus_grey", "triceratops", "stegosaurus_green", "plesiosaur", "egg_blue"],
    "vehicles": ["car_red", "bus_red", "bus_blue", "bus_white", "truck", "tractor", "bicycle", "bike_blue", "toy_train",
                 "wagon"],
    "flying": ["plane_jet", "plane_twin", "plane_small", "plane_private", "hot_air_balloon", "rocket", "paper_plane",
               "kite", "balloons"],
    "boats": ["sailboat_blue", "boat_red", "sailboat", "schooner", "lighthouse", "surfboard", "duck", "swan"],
    "space": ["rocket_drawn", "saturn", "jupiter", "earth", "moon_full", "venus", "mars", "rocket", "ufo",
              "planet_purple", "planet_green", "comet"],
    "sky": ["sun_face", "star_yellow", "star_pink", "star_blue", "moon_face", "moon_crescent", "sun", "cloud",
            "cloud_sun", "rainbow", "snowflake_drawn"],
    "toys": ["teddy", "blocks", "ball_stars", "beach_ball", "beach_ball_shiny", "toy_train", "duck", "teddy_bow",
             "teddy_soft", "wagon", "kite", "soccer_ball"],
    "party": ["balloons_bunch", "balloon_red", "balloon_blue", "balloon_green", "balloon_yellow", "party_hat",
              "party_hat_blue", "birthday_cake", "gift_yellow", "gift_blue", "gift_pink", "cake_pink"],
    "sweets": ["ice_cream", "cupcake", "ice_cream_tall", "ice_cream_soft", "ice_lolly", "lolly_red", "lollipop_swirl",
               "candy_blue", "candy_stripes", "candy_cane", "sweet_pink", "cake_layers"],
    "fruit": ["apple", "apple_red", "banana", "cherries", "grapes", "pear", "lemon", "orange", "peach", "pineapple",
              "strawberry", "watermelon"],
    "food": ["carrot", "corn", "radish", "mushroom", "plum", "pineapple", "watermelon", "lemon", "cherries",
             "cake_layers"],
    "flowers": ["flower_pink", "flower_violet", "flower_sunny", "daisy", "flower_red", "flower_blue", "tulips",
                "red_flower", "flower_orange", "daffodils", "smiley_flower", "flower_pot"],
    "plants": ["tree_round", "tree_leafy", "fruit_tree", "pine", "pine_tall", "fir", "palm_drawn", "fern", "bush",
               "toadstool", "mushroom", "maple_leaf"],
    "houses": ["house_green", "town_house", "cottage_yellow", "house_thatch", "house_round", "house_brown", "house_big",
               "log_cabin", "tent", "lighthouse", "chalet_snow", "igloo"],
    "winter": ["snowman", "xmas_tree", "xmas_tree_lights", "xmas_tree_pot", "wreath", "sled", "mitten_red",
               "mitten_blue", "snowflake_drawn", "snowflake", "igloo", "candy_cane"],
    "fantasy": ["castle_pink", "castle_blue", "castle_yellow", "crystal_castle", "fairy_house", "fairy_house_stars",
                "fairy_house_pink", "crown", "wand", "dragon_green", "wizard_dog", "toadstool"],
    "spooky": ["ghost", "ghost_blue", "pumpkin", "bat_cute", "bat", "cat_black", "witch_hat", "owl", "moon_face",
               "spider_cartoon"],
    "hearts": ["heart_red", "heart_big", "heart_glossy", "heart_pink", "heart_purple", "heart_light", "heart_shine",
               "hearts_small", "heart_balloons", "teddy_heart", "teddy_hearts"],
    "playground": ["slide", "swing", "ball_stars", "soccer_ball", "volleyball", "beach_ball", "kite", "wagon",
                   "bicycle"],
}

# (key, drawn background, categories); index = background index in the game
BACKGROUNDS = [
    ("meadow", "meadow", ["farm_animals", "bugs", "flowers", "plants", "sky"]),
    ("farm", "farm", ["farm_animals", "vehicles", "plants", "fruit", "houses"]),
    ("beach", "beach", ["beach", "sea_animals", "boats", "sweets", "sky"]),
    ("underwater", "underwater", ["sea_animals", "seabed", "beach", "boats"]),
    ("space", "space", ["space", "sky", "flying", "toys"]),
    ("city", "city", ["vehicles", "houses", "flying", "party", "toys"]),
    ("forest", "forest", ["wild_animals", "birds", "bugs", "plants", "houses"]),
    ("winter", "winter", ["winter", "birds", "houses", "sky", "party"]),
    ("jungle", "jungle", ["wild_animals", "birds", "bugs", "plants", "dinosaurs"]),
    ("desert", "desert", ["wild_animals", "dinosaurs", "sky", "vehicles", "fruit"]),
    ("castle", "castle", ["fantasy", "hearts", "birds", "flowers", "sky"]),
    ("playground", "playground", ["playground", "toys", "party", "sweets", "bugs"]),
    ("night_sky", "night", ["sky", "spooky", "space", "birds", "houses"]),
    ("garden", "garden", ["flowers", "bugs", "fruit", "plants", "farm_animals"]),
    ("mountain", "mountain", ["wild_animals", "birds", "plants", "houses", "winter"]),
    ("river", "river", ["boats", "birds", "sea_animals", "plants", "farm_animals"]),
    ("island", "island", ["beach", "sea_animals", "boats", "plants", "fruit"]),
    ("circus", "circus", ["party", "wild_animals", "toys", "sweets", "hearts"]),
    ("kitchen", "kitchen", ["fruit", "food", "sweets", "party", "toys"]),
    ("classroom", "classroom", ["toys", "fruit", "space", "dinosaurs", "sky"]),
]

# Scenery drawn into each background, behind the stickers: (drawing, long side, x as a share of
# the width, where its bottom sits: px below the horizon, negative above; kept inside the top)
SCENERY = {
    "meadow": [("tree_round", 300, 0.08, 0), ("bush", 180, 0.3, 10), ("tree_round", 240, 0.9, 0), ("sun_face", 200, 0.8, -230)],
    "farm": [("house_big", 300, 0.15, 0), ("fruit_tree", 260, 0.35, 0), ("bush", 160, 0.85, 10), ("cloud", 220, 0.6, -230)],
    "beach": [("palm_drawn", 340, 0.08, 60), ("sun_face", 200, 0.85, -230), ("cloud", 200, 0.45, -230)],
    "underwater": [("seaweed", 300, 0.05, 330), ("coral_pink", 220, 0.15, 330), ("seaweed", 260, 0.92, 330), ("coral_orange", 200, 0.84, 330)],
    "space": [("saturn", 260, 0.85, -230), ("earth", 180, 0.12, -230)],
    "city": [("town_house", 300, 0.08, 0), ("house_big", 280, 0.3, 0), ("town_house", 260, 0.75, 0), ("house_green", 260, 0.93, 0)],
    "forest": [("pine", 300, 0.05, 0), ("pine_tall", 320, 0.16, 0), ("tree_round", 280, 0.3, 0), ("pine", 260, 0.72, 0),
               ("tree_leafy", 300, 0.86, 0), ("pine_tall", 300, 0.97, 0)],
    "winter": [("fir", 280, 0.06, 0), ("chalet_snow", 280, 0.25, 0), ("fir", 240, 0.92, 0), ("moon_crescent", 140, 0.8, -230)],
    "jungle": [("palm_drawn", 360, 0.05, 20), ("fern", 220, 0.25, 20), ("palm_drawn", 320, 0.9, 20), ("volcano", 300, 0.6, 0)],
    "desert": [("sun_face", 220, 0.82, -230), ("palm_drawn", 300, 0.1, 20)],
    "castle": [("castle_pink", 360, 0.5, 0), ("rainbow", 260, 0.15, -230), ("tree_round", 220, 0.92, 0)],
    "playground": [("slide", 300, 0.12, 20), ("swing", 300, 0.85, 20), ("cloud", 200, 0.5, -230)],
    "night": [("moon_face", 200, 0.85, -230), ("house_brown", 220, 0.1, 30)],
    "garden": [("flower_pot", 180, 0.06, 20), ("tulips", 200, 0.2, 20), ("fruit_tree", 280, 0.9, 0), ("sun_face", 180, 0.5, -230)],
    "mountain": [("pine", 220, 0.1, 20), ("log_cabin", 240, 0.85, 20)],
    "river": [("tree_leafy", 300, 0.06, 0), ("bush", 160, 0.9, 10), ("cloud", 200, 0.4, -230)],
    "island": [("palm_drawn", 340, 0.35, 60), ("sun_face", 200, 0.85, -230)],
    "circus": [("balloons_bunch", 220, 0.1, -150), ("balloons_bunch", 200, 0.9, -150)],
    "kitchen": [("apple", 110, 0.12, -5), ("banana", 120, 0.25, -5), ("orange", 100, 0.38, -5)],
    "classroom": [("blocks", 160, 0.08, 40), ("teddy", 170, 0.92, 40)],
}


def sticker_names():
    names = set()
    for stickers in CATEGORIES.values():
        names.update(stickers)
    return names


def sticker_path(name):
    return "pictures/builder/stickers/%s.png" % name


def draw_background(key, kind):
    rng = random.Random("builder-" + key)
    bg, horizon = art.background(kind, BG_SIZE, rng)
    bg = detail.detail(bg, kind, horizon, random.Random("builder-detail-" + key))
    out = bg.convert("RGBA")
    w, h = BG_SIZE
    stage = detail.sticker_room(BG_SIZE, horizon)
    for name, side, xs, dy in SCENERY.get(kind, []):
        img = art.sized(name, side)
        x = round(w * xs - img.size[0] / 2)
        y = max(12, round(horizon + dy - img.size[1] * 0.85))
        if x < stage[2] and x + img.size[0] > stage[0] and y < stage[3] and y + img.size[1] > stage[1]:
            raise SystemExit("background %s: %s stands where the stickers go" % (key, name))
        out.alpha_composite(img, (max(0, x), y), (max(0, -x), 0))
    return out.convert("RGB")


def make_builder(data_dir):
    missing = [n for n in sticker_names() if not os.path.exists(os.path.join(data_dir, sticker_path(n)))]
    if missing:
        raise SystemExit("stickers missing (run import_clipart.py): " + ", ".join(sorted(missing)))
    entries = []
    for key, kind, cats in BACKGROUNDS:
        rel = "pictures/builder/bg/%s.png" % key
        img = draw_background(key, kind)
        share = flat_cells.flat_share(img)
        if share > flat_cells.BUILDER_MAX:
            raise SystemExit("background %s: %.0f %% of a 6 x 6 grid holds no edge" % (key, 100 * share))
        art.save_png(img, os.path.join(data_dir, rel), palette=True)
        entries.append({"key": key, "picture": rel, "categories": [
            {"key": c, "icon": sticker_path(CATEGORIES[c][0]), "stickers": [sticker_path(s) for s in CATEGORIES[c]]}
            for c in cats]})
    path = os.path.join(data_dir, "catalogues", "builder.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump({"width": BG_SIZE[0], "height": BG_SIZE[1], "backgrounds": entries}, f, indent=1)
        f.write("\n")
