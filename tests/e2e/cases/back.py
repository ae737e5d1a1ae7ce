"""The back key (Escape) walks the game the way its back and close buttons do: on the landing
page it asks whether to leave, on a pop-up it closes it, from the game to the grid, from the
grid to the menu, from the menu to the landing page; on the parental gate it closes the gate.
The walk ends by leaving the app through the quit question's yes."""
import subprocess

import driver
from driver import Failure
from steps import ANIMALS


def case(run):
    game = run.start_game()
    game.wait_screen("SPLASH")
    landing = game.wait_screen("LANDING")
    run.shot("landing")

    game.back()
    quit_question = game.wait_screen("QUIT")
    run.shot("quit-question", changed_from="landing")
    game.back()
    landing = game.wait_screen("LANDING")

    # A first start greets with the welcome and the daily reward: back closes each.
    game.tap(landing.button("Play"))
    closed = []
    while True:
        screen = game.wait_screen("WELCOME", "DAILY_REWARD", "MODE")
        if screen.name == "MODE":
            break
        closed.append(screen.name)
        run.shot(screen.name.lower())
        game.back()
    if closed != ["WELCOME", "DAILY_REWARD"]:
        raise Failure("the first start's pop-ups closed by the back key: %s" % closed)
    menu = screen
    run.shot("mode-menu")

    game.tap(menu.button("Mode%d" % ANIMALS))
    grid = game.wait_screen("LEVEL")
    run.shot("level-grid", changed_from="mode-menu")
    game.tap(grid.button("Level0"))
    game.next_screen(lambda s: s.name == "GAME" and s.piece, "the scattered pieces")
    run.shot("game", changed_from="level-grid")
    game.back()
    game.wait_screen("LEVEL")
    game.back()
    menu = game.wait_screen("MODE")
    run.shot("menu-again")

    # The gate: back closes it and nothing behind it opens.
    game.tap(menu.button("Settings"))
    driver.wait_for("the parental gate", lambda: driver.difference(dict(run.shots)["menu-again"],
                                                                   run.shot("gate-probe")) > 0.05)
    gate = driver.difference(dict(run.shots)["menu-again"], run.shot("gate", changed_from="menu-again"))
    game.back()
    driver.wait_for("the gate to close", lambda: driver.difference(dict(run.shots)["menu-again"],
                                                                   run.shot("gate-closed")) < gate / 3)
    # The gate's own trace block may come after the screenshot that saw it open.
    if game.next_screen(lambda s: s.name not in ("MODE", "GATE"), "a screen behind the gate", timeout=1.5,
                        required=False):
        raise Failure("closing the gate with the back key opened a screen")

    game.back()
    landing = game.wait_screen("LANDING")
    game.back()
    quit_question = game.wait_screen("QUIT")
    run.shot("quit-again")
    game.tap(quit_question.button("Yes"))
    try:
        code = game.process.wait(driver.DEADLINE)
    except subprocess.TimeoutExpired:
        raise Failure("the game did not quit after the quit question's yes")
    if code != 0:
        raise Failure("the game exited %d after the quit question's yes" % code)
    print("back: landing -> quit -> landing -> welcome, daily reward closed -> grid -> game -> grid -> menu"
          " -> gate closed -> landing -> quit -> yes")
