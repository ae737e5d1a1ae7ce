"""Steps shared by the end-to-end cases: a run's set-up (a private X server, the content
server, the data folder, screenshots) and the roads every case takes from the splash."""
import os
import shutil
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

    def start_game(self, env=None):
        """The game in the window; `env` adds to (or replaces in) its environment."""
        log = os.path.join(self.out, "game-%d.log" % (len(self.games) + 1))
        game = driver.Game(self.build, self.x.display, self.data, self.server.url, log, env=env)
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


def red_share(rgb, centre, radius):
    """Share of the pixels within `radius` of `centre` (window pixels) that are signal red."""
    red = total = 0
    for y in range(centre[1] - radius, centre[1] + radius):
        for x in range(centre[0] - radius, centre[0] + radius):
            i = (y * driver.WIDTH + x) * 3
            r, g, b = rgb[i:i + 3]
            total += 1
            red += r > 190 and g < 110 and b < 110
    return red / total
