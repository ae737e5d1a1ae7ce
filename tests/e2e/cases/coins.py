"""Too few coins for a locked level: a new player (10 coins) taps the second animals level
(20 coins) and Unlock. The pop-up stays with the price in view, and the coin counter shows the
refusal sign (a red no-entry mark beside it); nothing is paid and the level stays locked."""
import driver
from driver import Failure
from steps import ANIMALS, red_share, to_mode_menu


def case(run):
    game = run.start_game()
    menu = to_mode_menu(run, game, first_start=True)
    game.tap(menu.button("Mode%d" % ANIMALS))
    grid = game.wait_screen("LEVEL")
    run.shot("level-grid", changed_from="mode-menu")
    game.tap(grid.button("Level1"))
    popup = game.wait_screen("UNLOCK")
    before = run.shot("unlock", changed_from="level-grid")
    game.tap(popup.button("Unlock"))
    refused = game.next_screen(lambda s: s.name == "UNLOCK" and "CoinCounter" in s.refusals, "the refusal sign")
    shot = run.shot("refused")
    mark = refused.refusals["CoinCounter"]
    if red_share(shot, mark, 20) < 0.4 or red_share(before, mark, 20) > 0.1:
        raise Failure("no red mark beside the coin counter at %s" % (mark,))
    if [n for n, _, _ in refused.buttons] != [n for n, _, _ in popup.buttons]:
        raise Failure("the pop-up lost buttons on a refusal: %s" % refused.buttons)
    # The sign goes by itself and the pop-up stays, still offering the unlock.
    after = game.next_screen(lambda s: not s.refusals, "the refusal sign to go")
    if after.name != "UNLOCK":
        raise Failure("the unlock pop-up closed on a refusal (now %s)" % after.name)
    game.tap(after.button("Close"))
    game.wait_screen("LEVEL")

    code = game.terminate()
    if code != 0:
        raise Failure("the game exited %d on SIGTERM" % code)
    save = driver.read_save(run.build, run.data)
    if save["coins"] != 10:
        raise Failure("coins after a refused unlock: %s, expected 10" % save["coins"])
    if not save["level_completed"]["modesCompletion"][ANIMALS]["isLocked"][1]:
        raise Failure("the refused level was unlocked")
    print("coins: unlock refused with 10 coins, mark at %s, pop-up kept its buttons %s"
          % (mark, [n for n, _, _ in popup.buttons]))
