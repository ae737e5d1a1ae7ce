"""The photo check from the splash: with 7 × 7 pieces chosen on the photos grid, a night shot
picked in the gallery is stored, the photo pop-up shows the photo check's sign (the photo with
the moon, an arrow, 3 × 3 pieces) and closes by itself; the grid lists the photo and the save
starts it at 3 × 3."""
import os
import shutil

import driver
from driver import Failure
from steps import to_mode_menu

PHOTO = "night.png"
W, H = 1300, 600


def night_pixel(x, y):
    if (x // 60) % 4 == 1 and 300 < y < 340 and (x // 60) % 3 != 2:
        return (230, 190, 90)  # a few lit windows
    return (14, 18, 38) if y < 280 else (24, 22, 26)


def case(run):
    pictures = os.path.join(run.work, "Pictures")
    os.makedirs(pictures)
    driver.write_png(os.path.join(pictures, PHOTO), W, H, night_pixel)
    env = {"XDG_PICTURES_DIR": pictures}
    if shutil.which("zenity"):
        empty = os.path.join(run.work, "bin")  # the engine's own chooser, which a pointer drives
        os.makedirs(empty)
        env["PATH"] = empty
    game = run.start_game(env=env)
    menu = to_mode_menu(run, game, first_start=True)
    game.tap(menu.button("UploadPhoto"))
    popup = game.wait_screen("GALLERY_CAMERA")  # an empty photos grid opens it by itself
    game.tap(popup.button("Close"))
    grid = game.wait_screen("LEVEL")
    game.tap(grid.button("Difficulty5"))  # 7 x 7
    game.tap(grid.button("Camera"))
    popup = game.wait_screen("GALLERY_CAMERA")
    game.tap(popup.button("Gallery"))
    question = game.next_screen(lambda s: s.name == "DIALOG", "the permission question")
    game.tap(question.labelled("Allow"))
    chooser = game.next_screen(lambda s: s.name == "DIALOG" and PHOTO in s.labels.values(), "the picture chooser")
    game.tap(chooser.labelled(PHOTO))

    sign = game.next_screen(lambda s: s.name == "GALLERY_CAMERA" and "photo check" in s.notes, "the photo check sign")
    if sign.notes["photo check"] != "dark":
        raise Failure("a night shot was judged %r, expected dark" % sign.notes["photo check"])
    shot = run.shot("photo-check")
    # The sign's badge is the navy moon: a good share of navy blue on screen.
    navy = sum(1 for i in range(0, len(shot), 3 * 7) if shot[i + 2] > 150 and shot[i] < 110 and shot[i + 1] < 140)
    if navy < 300:
        raise Failure("no moon badge on the photo check sign (%d navy samples)" % navy)
    grid = game.next_screen(lambda s: s.name == "LEVEL" and any(n == "Level0" for n, _, _ in s.buttons),
                            "the grid with the photo")
    run.shot("photos-grid", changed_from="photo-check")
    if game.terminate() != 0:
        raise Failure("the game did not exit cleanly on SIGTERM")
    if not os.path.isfile(os.path.join(run.data, "JigsawImages", "picture", "1.png")):
        raise Failure("the night shot was not stored")
    save = driver.read_save(run.build, run.data)
    if save["difficulty"] != 1:
        raise Failure("the save's difficulty after a dark photo is %s, expected 1 (3 x 3)" % save["difficulty"])
    print("photocheck: night shot judged dark, the sign shown (%d navy samples), stored; 7x7 -> 3x3" % navy)
