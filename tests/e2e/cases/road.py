"""A new player goes from the splash to a collected reward with the pointer alone; the save
file then records the completed level and the coins."""
import os

import driver
from driver import Failure
from steps import ANIMALS, ANIMAL_FOLDER, drag_home, to_mode_menu, to_puzzle


def case(run):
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
