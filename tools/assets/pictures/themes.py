"""The themed picture packs: for each mode, its background and the drawings its scenes use.

MODES lists the twelve themed modes as (EMode value, catalogue key, server folder name, theme).
The folder names are the ones the game uses on disk and on the content server; COLORING's
folder is a single space.
"""
from art import Theme

# Every pack is drawn in the cartoon style: bright flat colours, a dark outline (styles.txt).

FANTASY = Theme("fantasy",
                subjects=["castle_pink", "dragon_green", "castle_blue", "wizard_dog", "castle_yellow"],
                settings=["fantasy", "castle", "forest", "mountain"],
                ground=["castle_pink", "castle_blue", "castle_yellow", "dragon_green", "wizard_dog", "toadstool",
                        "tree_round"],
                sky=["hot_air_balloon", "star_yellow", "star_pink", "moon_face", "sun_face"],
                ground_fill=["toadstool", "flower_pink", "flower_violet", "crown", "wand"],
                sky_fill=["star_yellow", "star_pink", "star_blue", "butterfly_purple", "butterfly_bright", "cloud"])

UNDERWATER = Theme("underwater",
                   subjects=["octopus", "whale_drawn", "turtle_drawn", "plesiosaur", "jellyfish"],
                   anywhere=["fish_orange", "fish_blue", "fish_pink", "pufferfish", "orange_fish", "striped_fish",
                             "jellyfish", "turtle_drawn", "octopus"],
                   ground=["crab", "starfish", "shell", "coral_pink", "coral_orange", "seaweed"],
                   ground_fill=["crab", "starfish", "shell", "seaweed", "coral_pink", "coral_orange"],
                   sky_fill=["bubble", "orange_fish", "fish_pink", "jellyfish", "striped_fish", "bubble"])

KIDS = Theme("kids",
             subjects=["toy_train", "slide", "teddy", "swing", "wagon", "house_brown"],
             settings=["kids", "playground", "garden", "river"],
             ground=["blocks", "toy_train", "teddy", "teddy_bow", "wagon", "beach_ball", "duck", "slide", "swing",
                     "house_brown", "birthday_cake", "gift_blue", "gift_yellow"],
             sky=["kite", "balloons_bunch", "paper_plane", "sun_face", "hot_air_balloon", "moon_crescent"],
             ground_fill=["ball_stars", "duck", "gift_green", "gift_pink", "party_hat", "cupcake", "beach_ball"],
             sky_fill=["kite", "paper_plane", "heart_balloon", "cloud", "star_yellow"])

ANIMALS = Theme("farm",
                subjects=["cow", "sheep", "rooster", "puppy_spots", "monkey", "beagle"],
                settings=["farm", "meadow", "river", "mountain", "forest"],
                ground=["cow", "sheep", "rooster", "monkey", "puppy_spots", "beagle", "frog_happy", "duck",
                        "tree_round", "house_brown"],
                sky=["canary", "dove", "sun_face", "cloud_sun", "moon_crescent"],
                ground_fill=["frog", "duck", "ladybug_dots", "flower_sunny", "bush", "flower_pink", "snail_fast"],
                sky_fill=["canary", "butterfly_purple", "bee", "cloud", "dove", "butterfly_red"])

WINTER = Theme("winter",
               subjects=["snowman", "igloo_drawn", "chalet_snow", "xmas_tree", "penguin_cartoon", "fir_snow"],
               settings=["winter", "winter_mountain"],
               ground=["snowman", "xmas_tree", "fir_snow", "igloo_drawn", "chalet_snow", "penguin_cartoon", "gift_blue",
                       "gift_green"],
               sky=["snowflake_drawn", "moon_crescent", "star_blue", "cloud", "sun_face"],
               ground_fill=["mitten_red", "mitten_blue", "gift_blue", "gift_green", "wreath", "candy_cane"],
               sky_fill=["snowflake_drawn", "star_blue", "cloud", "star_yellow"])

COLORING = Theme("coloring", outline=True, times=("day",),
                 subjects=["house_brown", "toy_train", "car_red", "teddy_bow", "cow", "tree_round", "duck"],
                 settings=["coloring", "farm", "mountain", "river", "city", "garden"],
                 ground=["house_brown", "tree_round", "car_red", "toy_train", "teddy_bow", "duck", "cow", "strawberry",
                         "watermelon"],
                 sky=["sun_face", "kite", "star_yellow", "cloud"],
                 # plain shapes with clear areas to colour in; busy drawings would turn to ink blots
                 ground_fill=["apple_red", "flower_pink", "flower_sunny", "heart_red", "strawberry", "flower_violet",
                              "watermelon", "ladybug_dots", "egg_green"],
                 sky_fill=["star_yellow", "star_pink", "heart_pink", "cloud", "star_blue", "heart_purple"])

HALLOWEEN = Theme("halloween", times=("night", "sunset"),
                  subjects=["pumpkin_drawn", "ghost", "cat_black", "castle_blue", "spider_cartoon"],
                  settings=["halloween", "night", "forest"],
                  ground=["pumpkin_drawn", "ghost", "cat_black", "witch_hat", "castle_blue", "spider_cartoon", "toadstool"],
                  sky=["moon_face", "bat_cute", "ghost_blue", "bat", "star_yellow"],
                  ground_fill=["pumpkin_drawn", "lollipop_swirl", "candy_stripes", "sweet_pink", "sweet_green",
                               "lolly_orange", "toadstool"],
                  sky_fill=["bat_cute", "bat", "star_yellow", "ghost_blue"])

VEHICLES = Theme("vehicles",
                 subjects=["car_red", "bus_blue", "truck", "tractor", "toy_train", "plane_drawn"],
                 settings=["vehicles", "city", "river", "desert", "mountain"],
                 ground=["car_red", "bus_blue", "truck", "tractor", "toy_train", "wagon", "tree_round", "house_brown",
                         "plane_drawn"],
                 sky=["plane_drawn", "hot_air_balloon", "paper_plane", "cloud_sun", "moon_crescent"],
                 ground_fill=["bush", "tree_round", "flower_sunny", "flower_pink", "fruit_tree"],
                 sky_fill=["cloud", "paper_plane", "kite", "star_yellow"])

SPACE = Theme("space",
              subjects=["rocket_drawn", "ufo", "planet_purple", "rocket", "planet_green"],
              anywhere=["rocket", "rocket_drawn", "ufo", "planet_purple", "planet_green", "comet", "sun_face",
                        "moon_face", "moon_crescent"],
              ground_fill=["star_yellow", "star_pink", "star_blue", "comet", "ufo"],
              sky_fill=["star_yellow", "star_blue", "star_pink", "comet"])

CUTE = Theme("cute",
             subjects=["teddy_soft", "penguin_cartoon", "frog_happy", "teddy", "monkey", "sheep", "duck"],
             settings=["cute", "garden", "meadow", "river"],
             ground=["teddy_soft", "teddy", "duck", "penguin_cartoon", "monkey", "frog_happy", "sheep",
                     "cupcake", "ice_cream_soft", "snail_fast"],
             sky=["sun_face", "balloons_bunch", "star_pink", "hot_air_balloon", "heart_balloon", "moon_face"],
             ground_fill=["ladybug_dots", "flower_pink", "cupcake", "ice_cream_soft", "lolly_red", "strawberry"],
             sky_fill=["butterfly_bright", "butterfly_red", "star_pink", "heart_pink", "bee"])

LOVE = Theme("love",
             subjects=["teddy_heart", "castle_pink", "heart_big", "teddy_hearts", "birthday_cake", "teddy_bow"],
             settings=["love", "garden", "meadow", "castle"],
             ground=["teddy_heart", "teddy_hearts", "heart_big", "gift_pink", "birthday_cake", "teddy_bow", "tree_round",
                     "castle_pink"],
             sky=["heart_balloon", "hot_air_balloon", "dove", "moon_face", "sun_face"],
             ground_fill=["heart_red", "heart_pink", "tulips", "red_flower", "flower_pink", "strawberry", "sakura",
                          "flower_pot"],
             sky_fill=["heart_balloon", "butterfly_red", "cloud", "dove", "butterfly_bright", "hearts_small"])

DINO = Theme("dino",
             subjects=["dino_blue", "stegosaurus", "dino_lime", "dino_grazer", "dino_green", "stegosaurus_green"],
             settings=["dino", "jungle", "desert", "mountain", "forest"],
             ground=["dino_blue", "dino_lime", "dino_grazer", "stegosaurus", "dino_green", "stegosaurus_green",
                     "volcano", "palm_drawn", "egg_blue"],
             sky=["sun_face", "cloud", "cloud_sun", "moon_crescent"],
             ground_fill=["egg_blue", "egg_green", "bush", "flower_sunny", "toadstool"],
             sky_fill=["cloud", "canary", "dove", "butterfly_red"])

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
