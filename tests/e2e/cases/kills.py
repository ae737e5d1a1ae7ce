"""SIGKILL while the game saves, again and again: each round starts the real game, lets the
splash count the start, asks it to close (SIGTERM, which saves) and kills it with SIGKILL a
random moment later, most often while the save is being written. After every round the save
reads, and holds the start count of the last save or of this one, never anything else; the next
start leaves no temporary file behind. Bounded by time (well under two minutes)."""
import os
import random
import signal
import subprocess
import time

import driver
from driver import Failure

BUDGET = 75.0  # seconds of killing
MAX_ROUNDS = 200


def temporaries(folder):
    found = []
    for base, _, files in os.walk(folder):
        found += [os.path.join(base, f) for f in files if ".tmp" in f]
    return found


def started(run):
    """The game, once its splash has counted the start (the first screen of a run)."""
    game = run.start_game()
    game.wait_screen("SPLASH")
    return game


def case(run):
    save_path = os.path.join(run.data, "savedGame.dat")
    # A clean close first: how long a save and exit take is the window the kills aim at.
    game = started(run)
    begin = time.monotonic()
    if game.terminate() != 0:
        raise Failure("the first run did not exit 0 on SIGTERM")
    window = max(time.monotonic() - begin, 0.005)
    old = driver.read_save(run.build, run.data)["timesPlayed"]
    if old != 1:
        raise Failure("the first clean close saved timesPlayed %s, not 1" % old)

    chance = random.Random(18)
    rounds = landed = torn = 0
    end = time.monotonic() + BUDGET
    while time.monotonic() < end and rounds < MAX_ROUNDS:
        rounds += 1
        before = temporaries(run.data)
        game = started(run)
        # By the splash every temporary file that a killed run left is gone (this run's own
        # downloads may be writing new ones).
        left = [f for f in before if os.path.exists(f)]
        if left:
            raise Failure("round %d: the start left temporary files %s" % (rounds, left))
        game.process.send_signal(signal.SIGTERM)
        time.sleep(chance.uniform(0.0, window))
        game.process.send_signal(signal.SIGKILL)
        code = game.process.wait(driver.DEADLINE)
        game.log.close()
        if code == -signal.SIGKILL:
            landed += 1
        elif code != 0:
            raise Failure("round %d: the game exited %s" % (rounds, code))
        if temporaries(run.data):
            torn += 1  # killed in the middle of writing a file
        try:
            now = driver.read_save(run.build, run.data)["timesPlayed"]
        except (subprocess.CalledProcessError, ValueError, KeyError) as e:
            raise Failure("round %d: the save does not read after a kill: %s" % (rounds, e))
        if now not in (old, old + 1):
            raise Failure("round %d: the save holds timesPlayed %s; the last save held %s" % (rounds, now, old))
        old = now

    # One more start clears what the last kill left, and the save is the game's own again.
    before = temporaries(run.data)
    game = started(run)
    left = [f for f in before if os.path.exists(f)]
    if game.terminate() != 0:
        raise Failure("the last run did not exit 0 on SIGTERM")
    if left:
        raise Failure("the last start left temporary files %s" % left)
    damaged = [f for f in os.listdir(run.data) if "damaged" in f]
    if damaged:
        raise Failure("a killed save was found unreadable: %s" % damaged)
    final = driver.read_save(run.build, run.data)["timesPlayed"]
    if final != old + 1 or landed == 0:
        raise Failure("after %d rounds: timesPlayed %s (expected %s), %d kills landed" % (rounds, final, old + 1, landed))
    if not os.path.isfile(save_path):
        raise Failure("no save file at the end")
    print("kills: %d rounds, %d SIGKILLs landed before the game had exited (%d in the middle of a write, "
          "leaving a temporary file), every save readable with the old or the new start count (%d starts saved)"
          % (rounds, landed, torn, final))
