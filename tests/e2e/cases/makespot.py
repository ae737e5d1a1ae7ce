"""A child makes a spot-the-difference level: builds and saves a scene with two stickers, opens a
copy of it from the chooser's saved tab (the stickers come back as stickers), saves the copy
unchanged and is refused, moves a sticker and adds one, saves; the new pair is stored and listed
after the other difference levels, and is played to its end. Checked on the screen trace, the
files in the data folder, the pair's pixels and the save."""
import json
import os
import subprocess

import driver
from driver import Failure
from steps import to_mode_menu
from cases.builder import builder_screen, names, place_stickers, slots_home, stored_count
from cases.spot import level_numbers

DIFFERENCE = 16
SAVED_SCENES = os.path.join("JigsawImages", "SceneSave")
MADE = os.path.join("JigsawImages", "spotmade")


def build_and_save(run, game):
    screen, _ = place_stickers(run, game)
    game.tap(screen.button("Save"))
    driver.wait_for("the saved scene on disk", lambda: stored_count(run, SAVED_SCENES) == 1)
    layouts = os.path.join(run.data, "SceneLayouts")
    driver.wait_for("the scene's stickers kept", lambda: os.path.isdir(layouts) and os.listdir(layouts))
    return builder_screen(game, "the editor after the save", lambda s: "Save" in names(s))


def open_copy(run, game, screen):
    """Back to the grid, the saved tab, the spot sign of the saved scene: the copy opens with the
    two stickers in place, no camera."""
    game.tap(screen.button("Back"))
    grid = game.wait_screen("LEVEL")
    game.tap(grid.button("ChooseScene"))  # once: the grid takes the tap as soon as it is in place
    chooser = game.wait_screen("SCENE_CHOOSER")
    game.tap(chooser.button("SavedTab"))
    chooser = game.next_screen(lambda s: s.name == "SCENE_CHOOSER" and "MakeDifferences" in names(s),
                               "the spot sign on the saved scene")
    run.shot("saved-tab-spot")
    game.tap(chooser.button("MakeDifferences"))
    copy = builder_screen(game, "the copy with its stickers back", lambda s: len(s.stickers) == 2 and slots_home(s))
    if "Camera" in names(copy) or "Save" not in names(copy):
        raise Failure("the copy offers %s" % names(copy))
    if sorted(copy.stickers) != sorted(screen.stickers):
        raise Failure("the copy's stickers lie at %s, the saved ones at %s" % (copy.stickers, screen.stickers))
    run.shot("copy-opened")
    return copy


def refused_unchanged(run, game, screen):
    game.tap(screen.button("Save"))
    refused = builder_screen(game, "the refusal of a copy without a difference", lambda s: "Save" in s.refusals)
    run.shot("copy-refused")
    if stored_count(run, MADE) != 0 or os.path.exists(os.path.join(run.data, MADE, "1a.png")):
        raise Failure("a copy without a difference was stored")
    return builder_screen(game, "the editor after the refusal", lambda s: not s.refusals and "Save" in names(s))


def change_and_save(run, game, screen):
    """One sticker moved far, one added; the save stores the pair and goes back to the grid."""
    left, top, right, bottom = screen.background
    moved_from = screen.stickers[0]
    target = (left + (right - left) * 3 // 4, top + (bottom - top) * 3 // 4)
    game.drag(moved_from, target)
    screen = builder_screen(game, "the sticker moved", lambda s: moved_from not in s.stickers)
    game.tap(screen.button("Sticker", 3))
    screen = builder_screen(game, "a sticker added", lambda s: len(s.stickers) == 3)
    run.shot("copy-changed")
    game.tap(screen.button("Save"))
    driver.wait_for("the pair on disk", lambda: stored_count(run, MADE) == 1)
    grid = game.wait_screen("LEVEL")
    for name in ("1a.png", "1b.png"):
        width, height, _ = driver.read_png(os.path.join(run.data, MADE, name))
        if (width, height) != (900, 700):
            raise Failure("the made pair's %s is %dx%d, not the shipped pairs' 900x700" % (name, width, height))
    return grid


def set_language(run, language):
    """Sets the language of the save in the data folder, the rest of it as it is."""
    tool, path = os.path.join(run.build, "puzzlebox-tool"), os.path.join(run.data, "savedGame.dat")
    shown = json.loads(subprocess.run([tool, "save", "show", path], capture_output=True, text=True, check=True).stdout)
    shown["language"] = language
    edited = os.path.join(run.work, "save-language.json")
    with open(edited, "w", encoding="utf-8") as f:
        json.dump(shown, f)
    subprocess.run([tool, "save", "write", edited, path], check=True, capture_output=True)


def look_in(run, language, name, level):
    """The spot sign, the copy and the made level's board again, in another language."""
    set_language(run, language)
    game = run.start_game()
    menu = to_mode_menu(run, game, first_start=False)
    game.tap(menu.button("PuzzleImage"))
    chooser = game.wait_screen("SCENE_CHOOSER")
    game.tap(chooser.button("SavedTab"))
    chooser = game.next_screen(lambda s: s.name == "SCENE_CHOOSER" and "MakeDifferences" in names(s), "the saved tab")
    run.shot(name + "-saved-tab")
    game.tap(chooser.button("MakeDifferences"))
    copy = builder_screen(game, "the copy", lambda s: len(s.stickers) == 2 and slots_home(s))
    run.shot(name + "-copy")
    game.back()  # the back key leaves the copy as its back button does; nothing is stored
    grid = game.wait_screen("LEVEL")
    if stored_count(run, MADE) != 1:
        raise Failure("leaving the copy by the back key changed the made pairs to %d" % stored_count(run, MADE))
    game.tap(grid.button("Back"))
    menu = game.wait_screen("MODE")
    game.tap(menu.button("Mode%d" % DIFFERENCE))
    grid = game.next_screen(lambda s: s.name == "LEVEL" and ("Level%d" % level) in names(s), "the made level")
    while not 0 <= grid.button("Level%d" % level)[0] < driver.WIDTH:
        before = grid.button("Level%d" % level)
        game.tap(grid.button("PageRight"))
        grid = game.next_screen(lambda s: s.name == "LEVEL" and s.button("Level%d" % level) != before, "the next page")
    run.shot(name + "-difference-grid")
    game.tap(grid.button("Level%d" % level))
    game.next_screen(lambda s: s.name == "GAME" and s.spot and s.spot["differences"], "the made pair's board")
    run.shot(name + "-board")
    code = game.terminate()
    if code != 0:
        raise Failure("the game exited %d on SIGTERM in language %d" % (code, language))


def case(run):
    with open(os.path.join(run.source, "data", "catalogues", "pairs.json"), encoding="utf-8") as f:
        built_in = len(json.load(f)["pairs"])
    game = run.start_game()
    menu = to_mode_menu(run, game, first_start=True)
    game.tap(menu.button("PuzzleImage"))
    chooser = game.wait_screen("SCENE_CHOOSER")
    game.tap(chooser.button("BackGround0"))

    screen = build_and_save(run, game)
    screen = open_copy(run, game, screen)
    screen = refused_unchanged(run, game, screen)
    grid = change_and_save(run, game, screen)

    # The difference mode lists the pair after the shipped and the server's pairs.
    game.tap(grid.button("Back"))
    menu = game.wait_screen("MODE")
    game.tap(menu.button("Mode%d" % DIFFERENCE))
    count_file = os.path.join(run.data, "JigsawImages", "daily", "0.txt")

    def listed(s):  # every pair listed: the shipped, the server's (counted on disk), the made one
        if s.name != "LEVEL" or not os.path.isfile(count_file):
            return False
        with open(count_file, encoding="ascii") as f:
            return level_numbers(s) == list(range(built_in + int(f.read()) + 1))
    grid = game.next_screen(listed, "the made pair after the shipped and the server's")
    with open(count_file, encoding="ascii") as f:
        level = built_in + int(f.read())
    while not 0 <= grid.button("Level%d" % level)[0] < driver.WIDTH:  # on a later page
        before = grid.button("Level%d" % level)
        game.tap(grid.button("PageRight"))
        grid = game.next_screen(lambda s: s.name == "LEVEL" and s.button("Level%d" % level) != before, "the next page")
    run.shot("difference-grid-made")
    game.tap(grid.button("Level%d" % level))
    board = game.next_screen(lambda s: s.name == "GAME" and s.spot and s.spot["differences"], "the made pair's board")
    run.shot("made-board")
    spot = board.spot
    if not 2 <= spot["total"] <= 7:
        raise Failure("the made pair holds %d differences, expected 2 to 7 for a moved and an added sticker"
                      % spot["total"])
    total = spot["total"]
    while spot["found"] < total:
        found = spot["found"]
        game.tap(spot["differences"][0])
        after = game.next_screen(lambda s: s.spot is not None and s.spot["found"] != found, "difference %d" % (found + 1))
        if after.spot["found"] != found + 1 or after.spot["hearts"] != 3:
            raise Failure("a tap on a difference gave %s after %s" % (after.spot, spot))
        spot = after.spot
    if not spot["finished"]:
        raise Failure("every difference is found but the board plays on: %s" % spot)
    run.shot("made-found")
    game.wait_screen("NEXT_PUZZLE")
    run.shot("made-picker")

    code = game.terminate()
    if code != 0:
        raise Failure("the game exited %d on SIGTERM" % code)
    save = driver.read_save(run.build, run.data)
    if not save["level_completed"]["modesCompletion"][DIFFERENCE]["levelCompleted"][level]:
        raise Failure("the save does not record the made pair's level %d as completed" % level)
    for language, name in ((6, "russian"), (8, "vietnamese")):
        look_in(run, language, name, level)
    print("makespot: scene saved, copy refused unchanged, a sticker moved and one added: pair of %d differences "
          "stored as level %d and played to its end; seen again in Russian and Vietnamese" % (total, level))
