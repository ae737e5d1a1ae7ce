"""A new player decorates a background with two stickers, saves the scene, opens it again from
the saved tab, photographs part of it with the camera and plays the photograph as a jigsaw; the
builder's level grid then lists it. Checked on what the player sees: the screen trace, the files
in the data folder, the save and the pixels of the screen."""
import os

import driver
from driver import Failure
from steps import drag_home, to_mode_menu

BUILDER = 18
SAVED_SCENES = os.path.join("JigsawImages", "SceneSave")
CAPTURES = os.path.join("JigsawImages", "memory")  # the builder mode's level pictures


def pixel(rgb, x, y):
    i = (y * driver.WIDTH + x) * 3
    return rgb[i:i + 3]


def gap(a, b):
    return max(abs(p - q) for p, q in zip(a, b))


def builder_screen(game, what, accept=lambda s: True):
    return game.next_screen(lambda s: s.name == "BUILDER" and accept(s), what)


def slots_home(screen):
    """The drawer is at home: its sticker slots lie on screen."""
    slots = [x for n, x, _ in screen.buttons if n == "Sticker"]
    return len(slots) >= 2 and min(slots) > 0


def stored_count(run, folder):
    path = os.path.join(run.data, folder, "0.txt")
    return int(open(path).read().strip()) if os.path.isfile(path) else 0


def place_stickers(run, game):
    """Two stickers from the drawer, the second dragged away from the first."""
    # The drawer shows its hint when the builder opens: out, then back home.
    screen = builder_screen(game, "the drawer aside", lambda s: not slots_home(s))
    screen = builder_screen(game, "the drawer back home", slots_home)
    empty = run.shot("builder")
    for k in range(2):
        game.tap(screen.button("Sticker", k))
        screen = builder_screen(game, "sticker %d placed" % (k + 1), lambda s, k=k: len(s.stickers) == k + 1)
    target = (screen.background[0] + 600, screen.background[1] + 560)
    game.drag(screen.stickers[1], target)
    screen = builder_screen(game, "the sticker dragged", lambda s: s.stickers[1] != screen.stickers[1])
    if gap(screen.stickers[1], target) > 6:
        raise Failure("the dragged sticker lies at %s, not under the finger at %s" % (screen.stickers[1], target))
    rgb = run.shot("stickers")
    for sticker in screen.stickers:
        if gap(pixel(rgb, *sticker), pixel(empty, *sticker)) < 30:
            raise Failure("no sticker is drawn at %s" % (sticker,))
    return screen, rgb


def names(screen):
    return [n for n, _, _ in screen.buttons]


def camera_button(run, game, screen):
    """The camera button opens the camera over the scene, the editor's controls hidden under it;
    its close brings them back."""
    game.tap(screen.button("Camera"))
    camera = builder_screen(game, "the camera", lambda s: s.frame and "Capture" in names(s))
    shown = [n for n in ("Save", "Camera", "Back", "Sticker", "Arrow") if n in names(camera)]
    if shown:
        raise Failure("the editor's %s stay usable under the camera" % shown)
    run.shot("camera-button")
    game.tap(camera.button("Close"))
    return builder_screen(game, "the camera closed", lambda s: not s.frame and "Save" in names(s))


def save_scene(run, game, screen, before):
    """Save: the newest saved scene is the background with its stickers, none of the controls."""
    game.tap(screen.button("Save"))
    path = os.path.join(run.data, SAVED_SCENES, "1.png")
    driver.wait_for("the saved scene on disk", lambda: stored_count(run, SAVED_SCENES) == 1 and os.path.isfile(path))
    # The controls come back two frames later, as they were: the trace has nothing new to tell.
    width, height, saved = driver.read_png(path)
    left, top, right, bottom = screen.background
    if (width, height) != (right - left, bottom - top):
        raise Failure("the saved scene is %dx%d, the background %dx%d" % (width, height, right - left, bottom - top))

    def at(point):
        x, y = point[0] - left, point[1] - top
        i = (y * width + x) * 3
        return saved[i:i + 3]
    # The stickers are in the picture as on the screen; the buttons drawn over the background
    # are not (under them the picture shows the background, not the button).
    for sticker in screen.stickers:
        if gap(at(sticker), pixel(before, *sticker)) > 8:
            raise Failure("the saved scene lacks the sticker at %s" % (sticker,))
    def same_as_button(name):  # most of the box round the button's centre as on the screen
        x, y = screen.button(name)
        box = [(x + dx, y + dy) for dx in range(-24, 25, 6) for dy in range(-24, 25, 6)]
        return sum(1 for p in box if gap(at(p), pixel(before, *p)) > 8) < len(box) // 5
    hidden = [name for name in ("Save", "Camera", "Back") if same_as_button(name)]
    if hidden:
        raise Failure("the saved scene shows the buttons %s" % hidden)
    # No flash in it: the picture is not washed white.
    light = sum(1 for i in range(0, len(saved), 3 * 97) if min(saved[i:i + 3]) > 235)
    if light > len(saved) // (3 * 97) // 2:
        raise Failure("the saved scene is mostly white: the flash is in it")
    return screen


def open_saved_scene(run, game, screen):
    """Back to the grid, the chooser's saved tab lists the scene; tapping it opens the camera."""
    game.tap(screen.button("Back"))
    grid = game.wait_screen("LEVEL")
    game.tap(grid.button("ChooseScene"))  # once: the grid takes the tap as soon as it is in place
    chooser = game.wait_screen("SCENE_CHOOSER")
    game.tap(chooser.button("SavedTab"))
    chooser = game.next_screen(lambda s: s.name == "SCENE_CHOOSER" and "SavedScene" in [n for n, _, _ in s.buttons],
                               "the saved scene in the saved tab")
    run.shot("saved-tab")
    game.tap(chooser.button("SavedScene"))
    # The saved-scene setup: no save; the camera opens by itself.
    screen = builder_screen(game, "the camera opened by itself", lambda s: s.frame and "Capture" in [n for n, _, _ in s.buttons])
    if "Save" in [n for n, _, _ in screen.buttons] or "Sticker" in [n for n, _, _ in screen.buttons]:
        raise Failure("the saved-scene setup offers save or stickers: %s" % [n for n, _, _ in screen.buttons])
    return screen


def capture_and_play(run, game, screen, stickers):
    """Frame the stickers, capture, check the stored picture against the frame, play it."""
    start = ((screen.frame[0] + screen.frame[2]) // 2, (screen.frame[1] + screen.frame[3]) // 2)
    aim = (sum(x for x, _ in stickers) // len(stickers), sum(y for _, y in stickers) // len(stickers))
    game.drag(start, aim)
    screen = builder_screen(game, "the frame moved", lambda s: s.frame and s.frame != screen.frame)
    left, top, right, bottom = screen.frame
    bg = screen.background
    if left < bg[0] or top < bg[1] or right > bg[2] or bottom > bg[3]:
        raise Failure("the frame %s leaves the background %s" % (screen.frame, bg))
    framed = run.shot("framed")
    game.tap(screen.button("Capture"))
    screen = builder_screen(game, "the capture", lambda s: "PlayBottom" in [n for n, _, _ in s.buttons])
    run.shot("captured")
    game.tap(screen.button("PlaySide"))
    screen = builder_screen(game, "the question to play", lambda s: "Yes" in [n for n, _, _ in s.buttons])
    run.shot("play-question")
    game.tap(screen.button("Yes"))
    puzzle = game.next_screen(lambda s: s.name == "GAME" and s.piece, "the jigsaw of the capture")
    run.shot("capture-scattered")

    # The capture is the builder's first level picture: 650 x 600, the scene under the frame.
    if stored_count(run, CAPTURES) != 1:
        raise Failure("the builder's pictures count %d, expected 1" % stored_count(run, CAPTURES))
    width, height, capture = driver.read_png(os.path.join(run.data, CAPTURES, "1.png"))
    if (width, height) != (650, 600):
        raise Failure("the stored capture is %dx%d, not 650x600" % (width, height))
    fw, fh = right - left, bottom - top
    gaps, elsewhere = [], []
    for v in range(8, 93, 6):  # inside the frame's border and brackets, away from its centre mark
        for u in range(8, 93, 6):
            if abs(u - 50) < 12 and abs(v - 50) < 12:
                continue
            x, y = left + fw * u // 100, top + fh * v // 100
            i = ((height * v // 100) * width + width * u // 100) * 3
            gaps.append(gap(capture[i:i + 3], pixel(framed, x, y)))
            elsewhere.append(gap(capture[i:i + 3], pixel(framed, x + fw // 2 if x + fw // 2 < driver.WIDTH else x - fw // 2, y)))
    mean, other = sum(gaps) / len(gaps), sum(elsewhere) / len(elsewhere)
    if mean > 14:
        raise Failure("the stored capture differs from the framed scene by %.1f per pixel" % mean)
    print("builder: capture vs framed scene %.1f per pixel (vs a shifted part %.1f)" % (mean, other))
    return puzzle


def case(run):
    game = run.start_game()
    menu = to_mode_menu(run, game, first_start=True)
    game.tap(menu.button("PuzzleImage"))  # the scene builder, in the bottom row
    chooser = game.wait_screen("SCENE_CHOOSER")  # the builder's grid opens it by itself
    run.shot("chooser")
    game.tap(chooser.button("BackGround0"))

    screen, before = place_stickers(run, game)
    screen = camera_button(run, game, screen)
    screen = save_scene(run, game, screen, before)
    stickers = screen.stickers
    screen = open_saved_scene(run, game, screen)
    run.shot("camera")
    screen = capture_and_play(run, game, screen, stickers)

    pieces = screen.left
    while screen.name == "GAME" and screen.left > 0:
        screen = drag_home(game, screen)
    picker = game.wait_screen("NEXT_PUZZLE")
    run.shot("picker", changed_from="capture-scattered")
    game.tap(picker.button("Close"))
    screen = game.next_screen(lambda s: s.name == "GAME" and "Back" in [n for n, _, _ in s.buttons], "the game screen")
    game.tap(screen.button("Back"))
    grid = game.wait_screen("LEVEL")
    run.shot("builder-grid")
    grid.button("Level0")  # the capture is listed
    if "Level1" in [n for n, _, _ in grid.buttons]:
        raise Failure("the builder grid lists more than the one capture")

    code = game.terminate()
    if code != 0:
        raise Failure("the game exited %d on SIGTERM" % code)
    save = driver.read_save(run.build, run.data)
    if not save["level_completed"]["modesCompletion"][BUILDER]["levelCompleted"][0]:
        raise Failure("the save does not record the capture's level as completed")
    print("builder: 2 stickers placed, scene saved and reopened, capture of %d pieces solved, listed in the grid"
          % pieces)
