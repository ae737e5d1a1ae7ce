"""The themed picture packs: for each mode, its background and the drawings its scenes use.

MODES lists the twelve themed modes as (EMode value, catalogue key, server folder name, theme).
The folder names are the ones the game uses on disk and on the content server; COLORING's
folder is a single space.
"""
from art import Theme

FLOWERS = ["flower_pink", "flower_violet", "flower_sunny", "daisy", "flower_red", "flower_blue", "tulips",
           "red_flower", "flower_orange", "flower_yellow", "daffodils", "smiley_flower"]
BUGS = ["butterfly_purple", "butterfly_orange", "butterfly_red", "butterfly_bright", "bee", "bee_small", "ladybug",
        "ladybug_red", "ladybug_dots"]
CLOUDS = ["cloud", "cloud_sun", "cloud"]

FANTASY = Theme("fantasy",
                ground=["castle_pink", "castle_blue", "castle_yellow", "crystal_castle", "fairy_house", "fairy_house_stars",
                        "fairy_house_pink", "toadstool", "dragon_green", "wizard_dog", "mushroom", "tree_round"],
                sky=["rainbow", "star_yellow", "star_pink", "moon_face", "hot_air_balloon", "crown", "wand"],
                ground_fill=["toadstool", "mushroom", "flower_pink", "flower_violet", "crown", "wand", "butterfly_bright"],
                sky_fill=["star_yellow", "star_pink", "star_blue", "butterfly_purple", "cloud"])

UNDERWATER = Theme("underwater",
                   anywhere=["angelfish", "pufferfish", "brown_fish", "striped_fish", "green_fish", "orange_fish",
                             "seahorse", "yellow_fish", "dolphin", "dolphin_small", "whale", "jellyfish", "turtle",
                             "plesiosaur"],
                   ground=["crab", "starfish", "shell", "coral_pink", "coral_orange", "seaweed"],
                   ground_fill=["crab", "starfish", "shell", "seaweed", "coral_pink", "coral_orange"],
                   sky_fill=["bubble", "orange_fish", "yellow_fish", "jellyfish", "striped_fish", "bubble"])

KIDS = Theme("kids",
             ground=["blocks", "toy_train", "teddy", "teddy_bow", "wagon", "beach_ball", "ball_stars", "duck",
                     "slide", "swing", "house_big", "birthday_cake", "gift_blue", "gift_yellow"],
             sky=["kite", "balloons", "balloons_bunch", "paper_plane", "sun_face", "hot_air_balloon"],
             ground_fill=["ball_stars", "beach_ball_shiny", "duck", "gift_green", "gift_pink", "party_hat", "cupcake",
                          "soccer_ball"],
             sky_fill=["balloon_red", "balloon_blue", "balloon_yellow", "balloon_green", "kite", "cloud"])

ANIMALS = Theme("farm",
                ground=["cow", "pig", "sheep", "goat", "rooster", "elephant", "elephant_grey", "kangaroo", "monkey",
                        "puppy_spots", "dog_brown", "beagle", "cat_grey", "frog_happy", "armadillo", "piglet", "penguin_mum"],
                sky=["owl", "canary", "dove", "sun", "butterfly_orange"],
                ground_fill=["frog", "snail", "duck", "turtle", "ladybug", "grasshopper", "flower_sunny", "bush"],
                sky_fill=["canary", "butterfly_purple", "bee", "cloud", "dove"])

WINTER = Theme("winter",
               ground=["snowman", "xmas_tree", "xmas_tree_lights", "fir", "igloo", "chalet_snow", "penguin",
                       "penguin_cartoon", "seal", "walrus", "sled", "pine"],
               sky=["snowflake_drawn", "snowflake", "moon_crescent", "star_blue"],
               ground_fill=["mitten_red", "mitten_blue", "gift_blue", "gift_green", "wreath", "candy_cane"],
               sky_fill=["snowflake_drawn", "snowflake", "star_blue", "cloud"])

COLORING = Theme("coloring", outline=True,
                 ground=["house_brown", "cottage_yellow", "tree_round", "car_red", "toy_train", "teddy_bow", "duck",
                         "cow", "pig", "apple", "strawberry", "flower_sun", "watermelon"],
                 sky=["sun_face", "kite", "balloon_red", "star_yellow"],
                 # plain shapes with clear areas to colour in; busy drawings would turn to ink blots
                 ground_fill=["apple_red", "cherries", "flower_pink", "flower_sunny", "heart_red", "strawberry"],
                 sky_fill=["star_yellow", "star_pink", "balloon_blue", "heart_pink", "cloud"])

HALLOWEEN = Theme("halloween",
                  ground=["pumpkin", "ghost", "cat_black", "witch_hat", "castle_blue", "owl", "spider_cartoon", "toadstool"],
                  sky=["moon_face", "bat_cute", "ghost_blue", "bat", "star_yellow"],
                  ground_fill=["pumpkin", "lollipop_swirl", "candy_stripes", "sweet_pink", "sweet_green", "lolly_orange",
                               "mushroom"],
                  sky_fill=["bat_cute", "bat", "star_yellow", "ghost_blue"])

VEHICLES = Theme("vehicles",
                 ground=["car_red", "bus_red", "bus_blue", "truck", "tractor", "bicycle", "bike_blue", "toy_train",
                         "lighthouse", "wagon"],
                 sky=["plane_twin", "plane_jet", "plane_small", "plane_private", "hot_air_balloon", "rocket"],
                 ground_fill=["bush", "tree_round", "flower_sunny", "flower_pink", "fruit_tree"],
                 sky_fill=["cloud", "cloud_sun", "paper_plane", "kite", "hot_air_balloon"])

SPACE = Theme("space",
              # cartoon things only: the photo-like planets of the clip art do not mix with them
              anywhere=["rocket", "rocket_drawn", "ufo", "planet_purple", "planet_green", "comet", "sun_face",
                        "moon_face", "moon_crescent"],
              ground_fill=["star_yellow", "star_pink", "star_blue", "comet", "ufo"],
              sky_fill=["star_yellow", "star_blue", "star_pink", "comet"])

CUTE = Theme("cute",
             ground=["teddy_soft", "teddy", "piglet", "duck", "penguin_cartoon", "monkey", "puppy_yellow", "frog_happy",
                     "sheep", "smiley_flower", "cupcake", "ice_cream", "fairy_house", "snail_fast"],
             sky=["rainbow", "sun_face", "balloons", "star_pink", "hot_air_balloon"],
             ground_fill=["ladybug_dots", "flower_pink", "cupcake", "ice_cream_soft", "lolly_red", "smiley_flower", "strawberry"],
             sky_fill=["butterfly_bright", "butterfly_red", "star_pink", "heart_pink", "bee"])

LOVE = Theme("love",
             ground=["teddy_heart", "teddy_hearts", "heart_big", "heart_glossy", "cake_pink", "gift_pink", "swan",
                     "tulips", "flower_pot", "sakura", "geranium"],
             sky=["heart_balloons", "hearts_small", "heart_light", "heart_shine", "dove"],
             ground_fill=["heart_red", "heart_pink", "heart_purple", "red_flower", "flower_pink", "strawberry", "cherries"],
             sky_fill=["heart_red", "heart_pink", "heart_purple", "butterfly_red", "heart_light"])

DINO = Theme("dino",
             ground=["dino_blue", "dino_long", "dino_lime", "dino_grazer", "stegosaurus", "dino_green", "stegosaurus_grey",
                     "triceratops", "stegosaurus_green", "volcano", "palm_drawn", "dragon_green"],
             sky=["sun_face", "cloud", "plesiosaur"],
             ground_fill=["egg_blue", "egg_green", "fern", "bush", "lizard", "mushroom"],
             sky_fill=["cloud", "butterfly_orange", "dove", "canary"])

# (EMode value, key, server folder, theme)
MODES = [
    (0, "fantasy", "fantasy", FANTASY),
    (1, "underwater", "underwater", UNDERWATER),
    (2, "kids", "kids", KIDS),
    (3, "animals", "animal", ANIMALS),
    (4, "winter", "winter", WINTER),
    (5, "coloring", " ", COLORING),
    (6, "halloween", "halloween", HALLOWEEN),
    (7, "vehicles", "vehicles", VEHICLES),
    (8, "space", "space", SPACE),
    (9, "cute", "cute", CUTE),
    (10, "love", "love", LOVE),
    (13, "dino", "dino", DINO),
]

# Daily reward pictures come from every pack in turn (server folder "world").
DAILY_FOLDER = "world"
