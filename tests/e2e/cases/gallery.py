"""Photos from the menu: the photo pop-up opens by itself on an empty photos grid. On a machine
without a webcam the camera tap is refused with the refusal sign. The gallery asks for its
permission and, allowed, finds the Pictures folder empty: the refusal sign shows on its button.
With a picture put in the folder the gallery opens the desktop's picture chooser, where it is
chosen by pointer, stored, shown in the grid, and its jigsaw is solved. The stored picture keeps
the picture's colours and its proportions (cut to the level picture's shape around its centre,
not stretched)."""
import glob
import os
import shutil

import driver
from driver import Failure
from steps import drag_home, red_share, to_mode_menu

PHOTO = "e2e-photo.png"
W, H = 1300, 600  # twice as wide as the level picture's shape
RED, GREEN, BLUE, YELLOW = (230, 40, 40), (40, 180, 70), (40, 60, 220), (250, 210, 30)
SQUARE = 240  # the blue square in the middle


def source_pixel(x, y):
    if abs(x - W // 2) < SQUARE // 2 and abs(y - H // 2) < SQUARE // 2:
        return BLUE
    if x < 420:
        return RED
    if x >= W - 420:
        return YELLOW
    return GREEN


def pixel_rows(path):
    """(width, height, rows of (r, g, b) tuples, top row first) of a stored PNG."""
    width, height, rgb = driver.read_png(path)
    return width, height, [[tuple(rgb[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)]
                           for y in range(height)]


def extent(rows, colour):
    """(columns, rows) of the picture that hold `colour`."""
    columns = {x for row in rows for x, p in enumerate(row) if p == colour}
    lines = {y for y, row in enumerate(rows) if colour in row}
    return len(columns), len(lines)


def case(run):
    pictures = os.path.join(run.work, "Pictures")
    os.makedirs(pictures)  # empty at first: the gallery has nothing to offer
    env = {"XDG_PICTURES_DIR": pictures}
    if shutil.which("zenity"):
        # The desktop gallery is zenity where it is installed; the case plays the engine's own
        # chooser, which a pointer can drive, so the game is started without zenity on its path.
        empty = os.path.join(run.work, "bin")
        os.makedirs(empty)
        env["PATH"] = empty
    game = run.start_game(env=env)
    menu = to_mode_menu(run, game, first_start=True)
    game.tap(menu.button("UploadPhoto"))
    popup = game.wait_screen("GALLERY_CAMERA")  # an empty photos grid opens it by itself
    run.shot("photo-popup", changed_from="mode-menu")
    if not glob.glob("/dev/video*"):
        # No webcam on this machine: the camera tap is refused at once, with its sign, and
        # asks no permission.
        game.tap(popup.button("Camera"))
        screen = game.next_screen(lambda s: s.name != "GALLERY_CAMERA" or "Camera" in s.refusals, "the camera's refusal")
        if screen.name != "GALLERY_CAMERA":
            raise Failure("a camera tap without a camera opened %s" % screen.name)
        run.shot("no-camera")
        game.next_screen(lambda s: s.name == "GALLERY_CAMERA" and not s.refusals, "the refusal sign to go")
    gallery = popup.button("Gallery")
    game.tap(gallery)

    # The permission question; allowed, the same tap goes on and finds no picture: the
    # refusal sign shows on the gallery button (a red no-entry mark at its corner).
    question = game.next_screen(lambda s: s.name == "DIALOG", "the permission question")
    run.shot("permission")
    game.tap(question.labelled("Allow"))
    screen = game.next_screen(lambda s: s.name == "GALLERY_CAMERA" and "Gallery" in s.refusals, "the refusal sign")
    refused = run.shot("no-pictures")
    corner = screen.refusals["Gallery"]
    before, after = red_share(dict(run.shots)["photo-popup"], corner, 25), red_share(refused, corner, 25)
    if after < 0.3 or before > 0.1:
        raise Failure("no red mark at the gallery button's corner (red share %.2f, before %.2f)" % (after, before))
    game.next_screen(lambda s: s.name == "GALLERY_CAMERA" and not s.refusals, "the refusal sign to go")

    # With a picture in the folder, the gallery opens the chooser at once, listing it.
    driver.write_png(os.path.join(pictures, PHOTO), W, H, source_pixel)
    game.tap(gallery)
    chooser = game.next_screen(lambda s: s.name == "DIALOG" and PHOTO in s.labels.values(), "the picture chooser")
    run.shot("chooser", changed_from="permission")
    game.tap(chooser.labelled(PHOTO))

    grid = game.wait_screen("LEVEL")
    run.shot("photos-grid", changed_from="chooser")
    stored = os.path.join(run.data, "JigsawImages", "picture", "1.png")
    if not os.path.isfile(stored):
        raise Failure("the chosen picture was not stored as the first photo")
    game.tap(grid.button("Level0"))
    screen = game.next_screen(lambda s: s.name == "GAME" and s.piece, "the photo's pieces")
    run.shot("scattered", changed_from="photos-grid")
    pieces = screen.left
    while screen.name == "GAME" and screen.left > 0:
        screen = drag_home(game, screen)
    game.wait_screen("NEXT_PUZZLE")  # a photo pays no coins: the picker opens
    run.shot("solved", changed_from="scattered")
    code = game.terminate()
    if code != 0:
        raise Failure("the game exited %d on SIGTERM" % code)

    width, height, rows = pixel_rows(stored)
    if (width, height) != (650, 600):
        raise Failure("the stored photo is %dx%d, expected 650x600" % (width, height))
    with open(os.path.join(run.data, "JigsawImages", "picture", "0.txt")) as f:
        if f.read().strip() != "1":
            raise Failure("the photos count is not 1")
    colours = {p for row in rows for p in row}
    if not {RED, GREEN, BLUE, YELLOW} <= colours:
        raise Failure("the stored photo lost colours of the picture: %s" % sorted(colours)[:8])
    # Cut around the centre: the middle of the picture is the middle of the photo, and both
    # sides keep their colour at the edges.
    if rows[300][325] != BLUE or rows[300][2] != RED or rows[300][647] != YELLOW:
        raise Failure("the stored photo is not the picture's centre")
    columns, lines = extent(rows, BLUE)
    if abs(columns - lines) > 2:
        raise Failure("the blue square is stored %d wide and %d high: stretched" % (columns, lines))
    print("gallery: empty folder refused (red share %.2f at the mark); %s chosen in the engine's chooser, "
          "%d pieces solved; stored 650x600, square %dx%d" % (after, PHOTO, pieces, columns, lines))
