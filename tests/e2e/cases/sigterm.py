"""SIGTERM in the middle of a puzzle saves and exits 0, and the next start carries on from
what was saved."""
import os

import driver
from driver import Failure
from steps import ANIMALS, ANIMAL_FOLDER, drag_home, to_mode_menu, to_puzzle


def case(run):
    game = run.start_game()
    screen = to_puzzle(run, game, to_mode_menu(run, game, first_start=True))
    pieces = screen.left
    screen = drag_home(game, screen)
    if screen.name != "GAME" or screen.left != pieces - 1:
        raise Failure("one piece home should leave %d of %d, got %s with %d" % (pieces - 1, pieces, screen.name, screen.left))
    run.shot("one-piece-home", changed_from="scattered")
    save_path = os.path.join(run.data, "savedGame.dat")
    before = os.stat(save_path).st_mtime_ns if os.path.exists(save_path) else None
    code = game.terminate()
    if code != 0:
        raise Failure("the game exited %d on SIGTERM" % code)
    if before is not None and os.stat(save_path).st_mtime_ns == before:
        raise Failure("SIGTERM did not write the save file")
    save = driver.read_save(run.build, run.data)
    if save["timesPlayed"] != 1 or save["showWelcome"] or save["age_group"] != 1 or save["dailyBonusTime"] is None:
        raise Failure("the save lost the first visit: %s" % {k: save[k] for k in
                                                              ("timesPlayed", "showWelcome", "age_group", "dailyBonusTime")})
    if save["level_completed"]["modesCompletion"][ANIMALS]["levelCompleted"][0]:
        raise Failure("an unfinished level was recorded as completed")
    asked = len([p for p in run.server.requests() if p.startswith(ANIMAL_FOLDER)])

    # The next start: no first-visit pop-ups, the pictures from the disk, the save counted on.
    game = run.start_game()
    menu = to_mode_menu(run, game, first_start=False)
    game.tap(menu.button("Mode%d" % ANIMALS))
    game.wait_screen("LEVEL")
    run.shot("level-grid-again")
    code = game.terminate()
    if code != 0:
        raise Failure("the second run exited %d on SIGTERM" % code)
    save = driver.read_save(run.build, run.data)
    if save["timesPlayed"] != 2 or save["coins"] != 10 or save["age_group"] != 1:
        raise Failure("the second run's save: timesPlayed %s, coins %s, age group %s"
                      % (save["timesPlayed"], save["coins"], save["age_group"]))
    again = len([p for p in run.server.requests() if p.startswith(ANIMAL_FOLDER)]) - asked
    if again:
        raise Failure("the second run fetched %d animals files again instead of reading the disk" % again)
    print("sigterm: saved and exited 0 with %d of %d pieces left; the next start kept the visit" % (pieces - 1, pieces))
