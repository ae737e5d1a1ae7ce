"""The daily reward of a first start, played twice from a fresh data folder: once with the
content server (the day's picture comes from its daily folder) and once without any network
(a built-in daily picture takes its place). Each time the pop-up shows a picture in its frame,
Play plays it, the puzzle is solved, and the daily grid lists the level with its picture; the
save records the bonus and the completion."""
import os
import shutil

import driver
from driver import Failure
from steps import drag_home

DAILY = 15  # the daily reward mode
DAY_PICTURE = "/world/1.png"  # the first daily picture on the server


def box_colours(rgb, x0, y0, x1, y1):
    """Distinct colours in a box of a screenshot (window pixels, every 3rd pixel)."""
    seen = set()
    for y in range(max(0, y0), min(driver.HEIGHT, y1), 3):
        row = y * driver.WIDTH * 3
        for x in range(max(0, x0), min(driver.WIDTH, x1), 3):
            seen.add(rgb[row + x * 3:row + x * 3 + 3])
    return len(seen)


def play_daily(run, name):
    """Splash to the daily grid after the daily puzzle; returns (colours in the frame, save)."""
    game = run.start_game()
    game.wait_screen("SPLASH")
    screen = game.wait_screen("LANDING")
    while screen.name != "DAILY_REWARD":
        if screen.name == "LANDING":
            game.tap(screen.button("Play"))
        elif screen.name == "WELCOME":
            game.tap(screen.button("Age5-6"))
            game.tap(screen.button("Play"))
        else:
            raise Failure("a first start should offer the daily reward, got %s" % screen.name)
        screen = game.wait_screen("LANDING", "WELCOME", "DAILY_REWARD", "MODE")
    popup = run.shot(name + "-daily-reward")
    play = screen.button("Play")
    # The day's picture sits above the Play button, in the card's middle: a drawn picture has
    # many colours there, an empty frame a handful.
    pictured = box_colours(popup, play[0] - 150, play[1] - 300, play[0] + 150, play[1] - 180)
    if pictured < 60:
        raise Failure("%s: the daily reward frame shows %d colours: no picture in it" % (name, pictured))

    game.tap(play)
    screen = game.next_screen(lambda s: s.name == "GAME" and s.piece, "the daily puzzle's pieces")
    run.shot(name + "-scattered", changed_from=name + "-daily-reward")
    while screen.name == "GAME" and screen.left > 0:
        screen = drag_home(game, screen)
    picker = game.wait_screen("NEXT_PUZZLE")  # a daily puzzle pays no coins: the picker opens
    run.shot(name + "-picker", changed_from=name + "-scattered")
    game.tap(picker.button("Close"))
    screen = game.wait_screen("GAME")
    game.tap(screen.button("Back"))
    grid = game.wait_screen("LEVEL")
    shot = run.shot(name + "-daily-grid", changed_from=name + "-picker")
    levels = [n for n, _, _ in grid.buttons if n.startswith("Level")]
    if levels != ["Level0"]:
        raise Failure("%s: the daily grid should list the one daily level, got %s" % (name, levels))
    x, y = grid.button("Level0")
    thumbnail = box_colours(shot, x - 60, y - 50, x + 60, y + 50)
    if thumbnail < 40:
        raise Failure("%s: the daily level's thumbnail shows %d colours: no picture" % (name, thumbnail))

    code = game.terminate()
    if code != 0:
        raise Failure("%s: the game exited %d on SIGTERM" % (name, code))
    save = driver.read_save(run.build, run.data)
    if save["dailyBonusNumber"] != 1:
        raise Failure("%s: dailyBonusNumber is %s after the first day, expected 1" % (name, save["dailyBonusNumber"]))
    if not save["level_completed"]["modesCompletion"][DAILY]["levelCompleted"][0]:
        raise Failure("%s: the save does not record the daily level as completed" % name)
    return pictured


def case(run):
    served = play_daily(run, "server")
    if not any(path.endswith(DAY_PICTURE) for path in run.server.requests()):
        raise Failure("the day's picture was never asked of the content server")
    day_picture = os.path.join(run.data, "JigsawImages", "world", "1.png")
    if not os.path.isfile(day_picture):
        raise Failure("the day's picture from the server was not stored in the data folder")

    # A new player with no network at all and nothing on disk.
    shutil.rmtree(run.data)
    os.makedirs(run.data)
    run.server.stop()
    built_in = play_daily(run, "offline")
    if os.path.exists(os.path.join(run.data, "JigsawImages", "world", "1.png")):
        raise Failure("offline, a daily picture file appeared in the data folder")
    print("daily: the server's picture (%d colours in the frame) and, offline, a built-in one (%d colours) "
          "played and listed; dailyBonusNumber 1 each time" % (served, built_in))
