"""A jigsaw left half done comes back after the game was killed: from the splash the player
picks the 4 x 4 difficulty and places half the pieces of the first animals level, the game is
killed with SIGKILL, started again, and the level grid shows the level's half-done badge; the
level opens with every loose piece where it lay (trace and screenshot), is finished with the
pointer, and the kept board is gone afterwards."""
import json
import os
import signal

import driver
from driver import Failure
from steps import ANIMALS, drag_home, to_mode_menu

RECORD = "jigsaw_resume.json"


def animals_grid(run, game, menu, name):
    game.tap(menu.button("Mode%d" % ANIMALS))
    grid = game.wait_screen("LEVEL")
    run.shot(name)
    return grid


def kept_levels(run):
    path = os.path.join(run.data, RECORD)
    if not os.path.isfile(path):
        return []
    with open(path, encoding="utf-8") as f:
        return [(b["mode"], b["level"], sum(1 for p in b["pieces"] if not p["home"])) for b in json.load(f)["boards"]]


def near(a, b, tolerance=2):
    return abs(a[0] - b[0]) <= tolerance and abs(a[1] - b[1]) <= tolerance


def case(run):
    game = run.start_game()
    grid = animals_grid(run, game, to_mode_menu(run, game, first_start=True), "level-grid")
    if grid.underway:
        raise Failure("a first start shows half-done badges on %s" % grid.underway)
    game.tap(grid.button("Difficulty2"))
    game.tap(grid.button("Level0"))
    screen = game.next_screen(lambda s: s.name == "GAME" and s.piece, "the scattered pieces")
    if screen.left != 16:
        raise Failure("difficulty 2 should cut 16 pieces, got %d" % screen.left)
    run.shot("scattered", changed_from="level-grid")
    while screen.left > 8:
        screen = drag_home(game, screen)
    # The board as the trace shows it once it holds still after the eighth snap.
    halfway = screen
    if len(halfway.loose) != 8:
        raise Failure("after 8 snaps the trace shows %d loose pieces" % len(halfway.loose))
    halfway_rgb = run.shot("halfway", changed_from="scattered")
    if kept_levels(run) != [(ANIMALS, 0, 8)]:
        raise Failure("after 8 snaps the kept boards are %s" % kept_levels(run))

    game.process.send_signal(signal.SIGKILL)
    game.process.wait(driver.DEADLINE)
    game.log.close()

    # The kill came before any pause or close, so the save is still the one before this run:
    # the start greets as a first one, at the default difficulty. The kept board has its own.
    game = run.start_game()
    grid = animals_grid(run, game, to_mode_menu(run, game, first_start=True), "grid-badge")
    if grid.underway != ["Level0"]:
        raise Failure("after the restart the grid shows the half-done badge on %s, not Level0" % grid.underway)
    game.tap(grid.button("Level0"))
    screen = game.next_screen(lambda s: s.name == "GAME" and s.piece, "the board put back")
    if screen.left != 8 or len(screen.loose) != 8:
        raise Failure("the level opened with %d pieces left (%d loose), not the 8 left" % (screen.left, len(screen.loose)))
    moved = [p for p, q in zip(halfway.loose, screen.loose) if not near(p, q)]
    if moved:
        raise Failure("loose pieces not where they lay: before %s, after %s" % (halfway.loose, screen.loose))
    resumed_rgb = run.shot("resumed", changed_from="grid-badge")
    # The same board on the same screen: only the hint button's breathing may differ.
    change = driver.difference(halfway_rgb, resumed_rgb)
    if change > 0.02:
        raise Failure("the board put back looks different from the one left (%.1f %% of pixels)" % (change * 100))

    while screen.name == "GAME" and screen.left > 0:
        screen = drag_home(game, screen)
    reward = game.wait_screen("GAME_END")
    run.shot("reward", changed_from="resumed")
    if kept_levels(run):
        raise Failure("the finished level is still kept: %s" % kept_levels(run))
    game.tap(reward.button("Collect"))
    after = game.next_screen(lambda s: s.name != "GAME_END", "the reward to close")
    if game.terminate() != 0:
        raise Failure("the game did not exit 0 on SIGTERM")
    if os.path.exists(os.path.join(run.data, RECORD)):
        raise Failure("the record file is still there after the finish")
    save = driver.read_save(run.build, run.data)
    if not save["level_completed"]["modesCompletion"][ANIMALS]["levelCompleted"][0]:
        raise Failure("the save does not record the finished level")
    print("resume: 8 of 16 pieces placed, SIGKILL, restart: badge on Level0, 8 loose pieces back within 2 px, "
          "screen %.2f %% different, finished, then %s; no board kept" % (change * 100, after.name))
