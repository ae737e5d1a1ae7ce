"""The parents' corner from the splash: the menu's settings behind the gate (a wrong answer keeps
it shut), the corner behind the gate again; the photos listed, one deleted after a "no" and a
"yes" (the store renumbers: the second photo becomes the first), the saved scenes deleted all at
once, an empty delete-all refused with its sign, and the progress and coins reset after two
questions. The photos grid then lists the one photo left, and the save holds the first start's
coins."""
import json
import os
import subprocess

import driver
from driver import Failure
from steps import to_mode_menu

RED, BLUE, GREEN = (230, 40, 40), (40, 60, 220), (40, 180, 70)
PHOTOS, SCENES = "picture", "SceneSave"  # the photos' and the saved scenes' folders
COINS = 57


def store(run, folder, colours):
    path = os.path.join(run.data, "JigsawImages", folder)
    os.makedirs(path, exist_ok=True)
    for n, colour in enumerate(colours, 1):
        driver.write_png(os.path.join(path, "%d.png" % n), 650, 600, colour)
    with open(os.path.join(path, "0.txt"), "w") as f:
        f.write(str(len(colours)))


def count(run, folder):
    with open(os.path.join(run.data, "JigsawImages", folder, "0.txt")) as f:
        return int(f.read().strip())


def set_coins(run, coins):
    tool, path = os.path.join(run.build, "puzzlebox-tool"), os.path.join(run.data, "savedGame.dat")
    shown = json.loads(subprocess.run([tool, "save", "show", path], capture_output=True, text=True, check=True).stdout)
    shown["coins"] = coins
    edited = os.path.join(run.work, "save-with-coins.json")
    with open(edited, "w") as f:
        json.dump(shown, f)
    subprocess.run([tool, "save", "write", edited, path], check=True, capture_output=True)


def answer_gate(game, gate, right=True):
    """Types the gate's digits (or, with right=False, the first one off by one)."""
    digits = [int(d) for d in gate.notes["gate asks"].split()]
    if not right:
        digits[0] = (digits[0] + 1) % 10
    for d in digits:
        game.tap(gate.button("Digit%d" % d))


def corner_shows(game, what, accept):
    return game.next_screen(lambda s: s.name == "PARENTS_CORNER" and accept(s), what)


def pictures(screen):
    return int(screen.notes["corner tab"].split()[-1])


def case(run):
    # A first start writes the save; the coins are raised in it before the next one.
    game = run.start_game()
    to_mode_menu(run, game, first_start=True)
    if game.terminate() != 0:
        raise Failure("the game did not exit cleanly on SIGTERM")
    set_coins(run, COINS)
    store(run, PHOTOS, [RED, BLUE])
    store(run, SCENES, [GREEN])

    game = run.start_game()
    menu = to_mode_menu(run, game, first_start=False)
    game.tap(menu.button("Settings"))
    gate = game.wait_screen("GATE")
    run.shot("gate", changed_from="mode-menu")
    answer_gate(game, gate, right=False)
    if game.next_screen(lambda s: s.name == "SETTINGS", "the settings", timeout=2.0, required=False):
        raise Failure("a wrong answer opened the settings")
    answer_gate(game, gate)
    settings = game.wait_screen("SETTINGS")
    run.shot("settings")

    # The corner asks the gate again.
    game.tap(settings.button("ParentsCorner"))
    gate = game.wait_screen("GATE")
    answer_gate(game, gate)
    screen = corner_shows(game, "the corner with two photos", lambda s: pictures(s) == 2)
    stored = screen.notes["corner stored"]
    if "photos: 2," not in stored or "saved scenes: 1," not in stored:
        raise Failure("the statement does not count what is stored: %r" % stored)
    run.shot("corner", changed_from="settings")

    # One photo: "no" keeps it, "yes" deletes it and the second becomes the first.
    game.tap(screen.button("Delete0"))
    question = game.next_screen(lambda s: s.name == "PARENTS_CORNER" and any(n == "Yes" for n, _, _ in s.buttons),
                                "the delete question")
    run.shot("delete-question", changed_from="corner")
    game.tap(question.button("No"))
    screen = corner_shows(game, "the question to go", lambda s: all(n != "Yes" for n, _, _ in s.buttons))
    if pictures(screen) != 2 or count(run, PHOTOS) != 2:
        raise Failure("'no' deleted a photo")
    game.tap(screen.button("Delete0"))
    question = game.next_screen(lambda s: s.name == "PARENTS_CORNER" and any(n == "Yes" for n, _, _ in s.buttons),
                                "the delete question")
    game.tap(question.button("Yes"))
    screen = corner_shows(game, "one photo left", lambda s: pictures(s) == 1)
    if count(run, PHOTOS) != 1:
        raise Failure("the photos' count is %d after a delete, expected 1" % count(run, PHOTOS))
    width, height, rgb = driver.read_png(os.path.join(run.data, "JigsawImages", PHOTOS, "1.png"))
    if tuple(rgb[0:3]) != BLUE:
        raise Failure("photo 1 after deleting the first is %s, expected the blue second one" % (tuple(rgb[0:3]),))
    if os.path.exists(os.path.join(run.data, "JigsawImages", PHOTOS, "2.png")):
        raise Failure("the deleted photo's number is still on disk")
    run.shot("one-photo", changed_from="corner")

    # The saved scenes, all at once; then nothing left: the refusal sign.
    game.tap(screen.button("ScenesTab"))
    screen = corner_shows(game, "the saved scenes", lambda s: s.notes["corner tab"].startswith("2 ") and pictures(s) == 1)
    game.tap(screen.button("DeleteAll"))
    question = game.next_screen(lambda s: s.name == "PARENTS_CORNER" and any(n == "Yes" for n, _, _ in s.buttons),
                                "the delete-all question")
    game.tap(question.button("Yes"))
    screen = corner_shows(game, "no scene left", lambda s: pictures(s) == 0 and all(n != "Yes" for n, _, _ in s.buttons))
    if count(run, SCENES) != 0:
        raise Failure("saved scenes left after delete all: %d" % count(run, SCENES))
    game.tap(screen.button("DeleteAll"))
    refused = corner_shows(game, "the refusal sign", lambda s: "DeleteAll" in s.refusals)
    run.shot("nothing-to-delete")
    if any(n == "Yes" for n, _, _ in refused.buttons):
        raise Failure("an empty delete-all asked its question")

    # The reset, asked twice.
    game.tap(refused.button("Reset"))
    first = game.next_screen(lambda s: s.name == "PARENTS_CORNER" and any(n == "Yes" for n, _, _ in s.buttons),
                             "the reset question")
    run.shot("reset-question")
    game.tap(first.button("Yes"))
    asked = first.notes["corner question"]
    second = corner_shows(game, "the second reset question",
                          lambda s: s.notes.get("corner question") not in (None, asked))
    run.shot("reset-sure")
    game.tap(second.button("Yes"))
    screen = corner_shows(game, "the reset done", lambda s: all(n != "Yes" for n, _, _ in s.buttons))

    # Out of the corner and the settings; the photos grid lists the one photo left.
    game.tap(screen.button("Close"))
    settings = game.wait_screen("SETTINGS")
    game.tap(settings.button("Close"))
    menu = game.wait_screen("MODE")
    game.tap(menu.button("UploadPhoto"))
    grid = game.next_screen(lambda s: s.name == "LEVEL" and any(n == "Level0" for n, _, _ in s.buttons), "the photo level")
    if any(n == "Level1" for n, _, _ in grid.buttons):
        raise Failure("the photos grid lists a second level after the delete")
    run.shot("photos-grid")
    if game.terminate() != 0:
        raise Failure("the game did not exit cleanly on SIGTERM")
    save = driver.read_save(run.build, run.data)
    if save["coins"] != 10:
        raise Failure("coins after the reset: %s, expected the first start's 10" % save["coins"])
    print("corner: gate refused a wrong answer; 2 photos -> 1 (the blue one renumbered to 1); 1 scene deleted "
          "with delete all; empty delete-all refused; reset twice asked, %d coins -> 10" % COINS)
