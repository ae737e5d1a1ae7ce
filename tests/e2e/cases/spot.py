"""A new player finds the differences with the pointer alone: Differences on the mode menu, a
shipped pair (one wrong tap costs a heart, every difference tapped ends the level and the
next-puzzle picker opens), then a pair of the content server, listed after the shipped ones,
where the hint is refused for want of coins. The save then records both levels, without coins.
Last, with coins enough in the save (the fixture's only change to it), the next start buys a hint
on a shipped pair: a ring shows on a difference not found yet, the ringed difference tapped
takes it away, and the save keeps what was paid."""
import json
import math
import os
import subprocess

import driver
from driver import Failure
from steps import to_mode_menu

HINT_COINS = 45  # enough for one hint (its price is a setting), with change

DIFFERENCE = 16
PAIR_FOLDER = "/wp-content/uploads/BrindoJigsawPuzzel/daily/"


def level_numbers(screen):
    return sorted(int(name[5:]) for name, _, _ in screen.buttons if name.startswith("Level") and name[5:].isdigit())


def miss_point(spot):
    """A point of picture 1 as far from every difference as the picture allows."""
    x0, y0, x1, y1 = spot["picture"]
    best, far = None, -1.0
    for i in range(1, 10):
        for j in range(1, 10):
            p = (x0 + (x1 - x0) * i // 10, y0 + (y1 - y0) * j // 10)
            d = min(math.dist(p, q) for q in spot["differences"])
            if d > far:
                best, far = p, d
    if far < 40:
        raise Failure("no place on the picture lies clear of the differences")
    return best


def refused_hint(run, game, board):
    """The hint costs more than a first start's coins: the unlock pop-up shows the refusal, and
    closing it gives the board back as it was."""
    game.tap(board.button("Hint"))
    unlock = game.wait_screen("UNLOCK")
    run.shot("hint-unlock")
    game.tap(unlock.button("Unlock"))
    refused = game.next_screen(lambda s: s.name != "UNLOCK" or s.refusals, "the refusal of the hint")
    if refused.name != "UNLOCK":
        raise Failure("a hint the coins do not pay for closed the pop-up to %s" % refused.name)
    run.shot("hint-refused")
    game.tap(refused.button("Close"))
    back = game.next_screen(lambda s: s.name == "GAME" and s.spot is not None, "the board again")
    if back.spot["hints"] or back.spot["found"] != board.spot["found"] or back.spot["hearts"] != board.spot["hearts"]:
        raise Failure("the refused hint changed the board: %s" % back.spot)
    return back


def paid_hint(run, game, board):
    """The hint bought: a ring on a difference not found yet; tapping it finds that one and the
    ring goes."""
    game.tap(board.button("Hint"))
    unlock = game.wait_screen("UNLOCK")
    run.shot("hint-offer")
    game.tap(unlock.button("Unlock"))
    ringed = game.next_screen(lambda s: s.name == "GAME" and s.spot is not None and s.spot["hints"], "the hint's ring")
    run.shot("hint-ring")
    spot = ringed.spot
    if len(spot["hints"]) != 1 or spot["found"] != board.spot["found"]:
        raise Failure("the bought hint left %s" % spot)
    found = spot["found"]
    game.tap(spot["hints"][0])
    after = game.next_screen(lambda s: s.spot is not None and s.spot["found"] != found, "the ringed difference")
    if after.spot["found"] != found + 1 or after.spot["hints"]:
        raise Failure("tapping the ringed difference left %s" % after.spot)
    return after


def give_coins(run, coins):
    """Sets the coins of the save in the data folder, the rest of it as it is."""
    tool, path = os.path.join(run.build, "puzzlebox-tool"), os.path.join(run.data, "savedGame.dat")
    shown = json.loads(subprocess.run([tool, "save", "show", path], capture_output=True, text=True, check=True).stdout)
    shown["coins"] = coins
    edited = os.path.join(run.work, "save-with-coins.json")
    with open(edited, "w", encoding="utf-8") as f:
        json.dump(shown, f)
    subprocess.run([tool, "save", "write", edited, path], check=True, capture_output=True)


def play_board(run, game, name, wrong_tap):
    """Plays the board on screen to its end; returns the number of differences found."""
    board = game.next_screen(lambda s: s.name == "GAME" and s.spot and s.spot["differences"], "the board of " + name)
    spot = board.spot
    run.shot(name, changed_from="difference-grid")
    if spot["hearts"] != 3 or spot["found"] != 0 or spot["total"] != len(spot["differences"]):
        raise Failure("a fresh board shows %s" % spot)
    if wrong_tap:
        game.tap(miss_point(spot))
        after = game.next_screen(lambda s: s.spot is not None and s.spot["hearts"] != 3, "a heart to go")
        if after.spot["hearts"] != 2 or after.spot["found"] != 0:
            raise Failure("a wrong tap left %s" % after.spot)
        run.shot(name + "-miss")  # a marker and a heart: too small a change for the screen test
        spot = after.spot
    else:
        spot = refused_hint(run, game, board).spot
    total = spot["total"]
    while spot["found"] < total:
        found = spot["found"]
        game.tap(spot["differences"][0])
        after = game.next_screen(lambda s: s.spot is not None and s.spot["found"] != found, "difference %d" % (found + 1))
        if after.spot["found"] != found + 1 or after.spot["hearts"] != spot["hearts"]:
            raise Failure("a tap on a difference gave %s after %s" % (after.spot, spot))
        spot = after.spot
    if not spot["finished"]:
        raise Failure("every difference is found but the board plays on: %s" % spot)
    run.shot(name + "-found")
    picker = game.wait_screen("NEXT_PUZZLE")
    run.shot(name + "-picker")
    return total, picker


def case(run):
    with open(os.path.join(run.source, "data", "catalogues", "pairs.json"), encoding="utf-8") as f:
        built_in = len(json.load(f)["pairs"])
    game = run.start_game()
    menu = to_mode_menu(run, game, first_start=True)
    game.tap(menu.button("Mode%d" % DIFFERENCE))
    grid = game.next_screen(lambda s: s.name == "LEVEL" and len(level_numbers(s)) > built_in,
                            "the server's pairs in the grid")
    count_file = os.path.join(run.data, "JigsawImages", "daily", "0.txt")
    if not os.path.isfile(count_file):
        raise Failure("the server's pairs were not stored in the data folder")
    with open(count_file, encoding="ascii") as f:
        served = int(f.read())
    if len(level_numbers(grid)) != built_in + served:
        grid = game.next_screen(lambda s: s.name == "LEVEL" and len(level_numbers(s)) == built_in + served,
                                "all %d server pairs after the %d shipped ones" % (served, built_in))
    if level_numbers(grid) != list(range(built_in + served)):
        raise Failure("the grid lists levels %s" % level_numbers(grid))
    if any(name.startswith("Difficulty") for name, _, _ in grid.buttons):
        raise Failure("the difference grid offers sizes: %s" % [n for n, _, _ in grid.buttons])
    run.shot("difference-grid", changed_from="mode-menu")

    game.tap(grid.button("Level0"))
    first, picker = play_board(run, game, "shipped-pair", wrong_tap=True)

    # Back to the grid through the finished board, then the first pair of the server.
    game.tap(picker.button("Close"))
    finished = game.wait_screen("GAME")
    game.tap(finished.button("Back"))
    grid = game.next_screen(lambda s: s.name == "LEVEL" and len(level_numbers(s)) == built_in + served, "the grid again")
    game.tap(grid.button("Level%d" % built_in))
    second, _ = play_board(run, game, "server-pair", wrong_tap=False)

    code = game.terminate()
    if code != 0:
        raise Failure("the game exited %d on SIGTERM" % code)
    save = driver.read_save(run.build, run.data)
    completed = save["level_completed"]["modesCompletion"][DIFFERENCE]["levelCompleted"]
    if not completed[0] or not completed[built_in]:
        raise Failure("the save does not record the difference levels 0 and %d as completed" % built_in)
    if save["coins"] != 10:
        raise Failure("coins after two difference levels: %s, expected the first start's 10" % save["coins"])
    asked = run.server.requests()
    if not any(path == PAIR_FOLDER + "1b.png" for path in asked):
        raise Failure("the game never asked the content server for the second picture of a pair")

    # The next start, with coins enough: a hint bought on the second shipped pair.
    give_coins(run, HINT_COINS)
    game = run.start_game()
    menu = to_mode_menu(run, game, first_start=False)
    game.tap(menu.button("Mode%d" % DIFFERENCE))
    grid = game.next_screen(lambda s: s.name == "LEVEL" and len(level_numbers(s)) == built_in + served, "the grid")
    game.tap(grid.button("Level1"))
    board = game.next_screen(lambda s: s.name == "GAME" and s.spot and s.spot["differences"], "the board of pair 2")
    paid_hint(run, game, board)
    code = game.terminate()
    if code != 0:
        raise Failure("the game exited %d on SIGTERM after the hint" % code)
    save = driver.read_save(run.build, run.data)
    if not 0 <= save["coins"] < HINT_COINS:
        raise Failure("coins after a bought hint: %s of %d" % (save["coins"], HINT_COINS))
    print("spot: %d shipped and %d server pairs listed; %d and %d differences found; save records both levels; "
          "a hint bought for %d coins rang a difference" % (built_in, served, first, second, HINT_COINS - save["coins"]))
