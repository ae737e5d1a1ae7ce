#!/usr/bin/python3
"""End-to-end cases of the real game in a real window (see driver.py).

  run.py --build DIR --source DIR --site DIR --out DIR CASE

CASE "road": a new player goes from the splash to a collected reward with the pointer alone; the
save file then records the completed level and the coins. CASE "sigterm": SIGTERM in the middle
of a puzzle saves and exits 0, and the next start carries on from what was saved. Screenshots of
every step and the logs stay in OUT/CASE.
"""
import argparse
import os
import shutil
import signal
import sys
import tempfile

import driver
from driver import Failure

ANIMALS = 3  # the mode played: its pictures come from the server's "animal" folder
ANIMAL_FOLDER = "/wp-content/uploads/BrindoJigsawPuzzel/animal/"


class Run:
    def __init__(self, args, case):
        self.build, self.source = args.build, args.source
        self.out = os.path.join(args.out, case)
        shutil.rmtree(self.out, ignore_errors=True)
        os.makedirs(self.out)
        self.work = tempfile.mkdtemp(prefix="puzzlebox-e2e-")
        self.data = os.path.join(self.work, "data")
        os.makedirs(self.data)
        self.shots = []  # (name, rgb) of every screenshot, in order
        self.x = driver.Xvfb(self.work)
        self.server = driver.ContentServer(self.source, args.site, self.work)
        self.games = []

    def start_game(self):
        log = os.path.join(self.out, "game-%d.log" % (len(self.games) + 1))
        game = driver.Game(self.build, self.x.display, self.data, self.server.url, log)
        self.games.append(game)
        return game

    def shot(self, name, changed_from=None):
        """Screenshot NAME; with changed_from, the screen must differ from that earlier shot."""
        rgb = self.x.screenshot(os.path.join(self.out, "%02d-%s.png" % (len(self.shots) + 1, name)))
        self.shots.append((name, rgb))
        if driver.colours(rgb) < 20:
            raise Failure("screenshot %s is (nearly) one colour: nothing was drawn" % name)
        if changed_from is not None:
            before = dict(self.shots)[changed_from]
            if driver.difference(before, rgb) < 0.05:
                raise Failure("the screen did not change from %s to %s" % (changed_from, name))
        return rgb

    def close(self):
        for game in self.games:
            game.stop()
        self.server.stop()
        self.x.stop()
        shutil.copy(self.server.log_path, os.path.join(self.out, "content-server.log"))
        shutil.rmtree(self.work, ignore_errors=True)


def to_mode_menu(run, game, first_start):
    """Splash -> landing page -> mode menu, closing the pop-ups a first visit opens."""
    game.wait_screen("SPLASH")
    run.shot("splash")
    screen = game.wait_screen("LANDING")
    run.shot("landing", changed_from="splash")
    popups = []
    while screen.name != "MODE":
        if screen.name == "LANDING":  # again when a dialog took the tap
            game.tap(screen.button("Play"))
        else:
            popups.append(screen.name)
            run.shot(screen.name.lower())
            if screen.name == "WELCOME":
                game.tap(screen.button("Age5-6"))  # the second age group; the save keeps it
                game.tap(screen.button("Play"))
            else:
                game.tap(screen.button("Close"))
        screen = game.wait_screen("LANDING", "MODE", "WELCOME", "DAILY_REWARD")
    if first_start and popups != ["WELCOME", "DAILY_REWARD"]:
        raise Failure("a first start should greet with the welcome and daily reward pop-ups, got %s" % popups)
    if not first_start and popups:
        raise Failure("a later start on the same day should open no pop-up, got %s" % popups)
    run.shot("mode-menu", changed_from="landing")
    return screen


def to_puzzle(run, game, menu):
    """Mode menu -> animals level grid -> first level, until its pieces can be dragged."""
    game.tap(menu.button("Mode%d" % ANIMALS))
    grid = game.wait_screen("LEVEL")
    run.shot("level-grid", changed_from="mode-menu")
    game.tap(grid.button("Level0"))
    screen = game.next_screen(lambda s: s.name == "GAME" and s.piece, "the scattered pieces")
    run.shot("scattered", changed_from="level-grid")
    return screen


def drag_home(game, screen):
    """Drags the front loose piece home; returns the next screen once it has snapped."""
    for _ in range(3):
        grip, home = screen.piece
        game.drag(grip, home)
        after = game.next_screen(lambda s: s.name != "GAME" or s.left < screen.left or s.piece != screen.piece,
                                 "the piece to settle", timeout=driver.SETTLE, required=False)
        if after is None:
            continue  # the piece lies where it was: drag it once more
        if after.name != "GAME" or after.left < screen.left:
            return after
        screen = after  # released short of home: drag it again from where it lies
    raise Failure("a piece dragged to its home did not snap")


def case_road(run):
    game = run.start_game()
    screen = to_puzzle(run, game, to_mode_menu(run, game, first_start=True))
    pieces = screen.left
    if pieces < 2:
        raise Failure("a puzzle of %d pieces" % pieces)
    while screen.name == "GAME" and screen.left > 0:
        screen = drag_home(game, screen)
        if screen.name == "GAME" and screen.left == pieces // 2:
            run.shot("halfway", changed_from="scattered")
    reward = game.wait_screen("GAME_END")
    run.shot("reward", changed_from="scattered")
    game.tap(reward.button("Collect"))
    after = game.next_screen(lambda s: s.name != "GAME_END", "the reward to close")
    run.shot("after-reward", changed_from="reward")

    code = game.terminate()
    if code != 0:
        raise Failure("the game exited %d on SIGTERM" % code)
    save = driver.read_save(run.build, run.data)
    if not save["level_completed"]["modesCompletion"][ANIMALS]["levelCompleted"][0]:
        raise Failure("the save does not record the first animals level as completed")
    if save["coins"] != 15:
        raise Failure("coins after the first completion: %s, expected 10 + 5" % save["coins"])
    if not any(path.startswith(ANIMAL_FOLDER) for path in run.server.requests()):
        raise Failure("the game never asked the content server for the animals pictures")
    if not os.path.isfile(os.path.join(run.data, "JigsawImages", "animal", "0.txt")):
        raise Failure("the animals pictures were not stored in the data folder")
    print("road: %d pieces dragged home, reward collected, then %s; save: coins %d, level recorded"
          % (pieces, after.name, save["coins"]))


def case_sigterm(run):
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


CASES = {"road": case_road, "sigterm": case_sigterm}


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--build", required=True)
    ap.add_argument("--source", required=True)
    ap.add_argument("--site", required=True, help="the content server's folder (scripts/content-server --site)")
    ap.add_argument("--out", required=True, help="where screenshots and logs are kept")
    ap.add_argument("case", choices=sorted(CASES))
    args = ap.parse_args()
    # A test runner's SIGTERM (its timeout) ends the case through the clean-up below.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("%s: stopped by SIGTERM" % args.case))
    run = None
    try:
        run = Run(args, args.case)
        CASES[args.case](run)
    except Failure as failure:
        print("%s: FAILED: %s (screenshots and logs in %s)" % (args.case, failure, os.path.join(args.out, args.case)),
              file=sys.stderr)
        return 1
    finally:
        if run:
            run.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
