"""A first start with no content server: the daily reward pop-up shows a built-in picture in
its frame, Play plays it, the puzzle is solved, and the daily grid lists the level; the save
records the bonus and the completion."""
import driver
from driver import Failure
from steps import drag_home

DAILY = 15  # the daily reward mode


def box_colours(rgb, x0, y0, x1, y1):
    """Distinct colours in a box of a screenshot (window pixels, every 3rd pixel)."""
    seen = set()
    for y in range(max(0, y0), min(driver.HEIGHT, y1), 3):
        row = y * driver.WIDTH * 3
        for x in range(max(0, x0), min(driver.WIDTH, x1), 3):
            seen.add(rgb[row + x * 3:row + x * 3 + 3])
    return len(seen)


def case(run):
    # No network: the day's picture cannot arrive, and there is no copy on disk.
    run.server.stop()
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
    popup = run.shot("daily-reward")
    play = screen.button("Play")
    # The day's picture sits above the Play button, in the card's middle: a drawn picture has
    # many colours there, an empty frame a handful.
    pictured = box_colours(popup, play[0] - 150, play[1] - 300, play[0] + 150, play[1] - 180)
    if pictured < 60:
        raise Failure("the daily reward frame shows %d colours: no picture in it" % pictured)

    game.tap(play)
    screen = game.next_screen(lambda s: s.name == "GAME" and s.piece, "the daily puzzle's pieces")
    run.shot("scattered", changed_from="daily-reward")
    pieces = screen.left
    while screen.name == "GAME" and screen.left > 0:
        screen = drag_home(game, screen)
    picker = game.wait_screen("NEXT_PUZZLE")  # a daily puzzle pays no coins: the picker opens
    run.shot("picker", changed_from="scattered")
    game.tap(picker.button("Close"))
    screen = game.wait_screen("GAME")
    game.tap(screen.button("Back"))
    grid = game.wait_screen("LEVEL")
    shot = run.shot("daily-grid", changed_from="picker")
    levels = [name for name, _, _ in grid.buttons if name.startswith("Level")]
    if levels != ["Level0"]:
        raise Failure("the daily grid should list the one daily level, got %s" % levels)
    x, y = grid.button("Level0")
    thumbnail = box_colours(shot, x - 60, y - 50, x + 60, y + 50)
    if thumbnail < 40:
        raise Failure("the daily level's thumbnail shows %d colours: no picture" % thumbnail)

    code = game.terminate()
    if code != 0:
        raise Failure("the game exited %d on SIGTERM" % code)
    save = driver.read_save(run.build, run.data)
    if save["dailyBonusNumber"] != 1:
        raise Failure("dailyBonusNumber is %s after the first day, expected 1" % save["dailyBonusNumber"])
    if not save["level_completed"]["modesCompletion"][DAILY]["levelCompleted"][0]:
        raise Failure("the save does not record the daily level as completed")
    print("daily: built-in picture (%d colours in the frame) played, %d pieces, grid lists %s; "
          "dailyBonusNumber %d" % (pictured, pieces, levels, save["dailyBonusNumber"]))
