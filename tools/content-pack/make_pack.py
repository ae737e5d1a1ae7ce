#!/usr/bin/python3
"""Writes the content server's picture folders, exactly as the game fetches them, into a directory.

  /usr/bin/python3 tools/content-pack/make_pack.py --out DIR [--count 16] [--daily 30] [--jobs N]

Needs only Debian's python3-pil and files committed in this repository (the picture parts and
stickers); nothing is downloaded. Deterministic: a rerun writes the same pictures.

Layout written (one folder per themed mode, named as the game names it on the server and on disk):
  DIR/<folder>/0.txt   the number of pictures, as plain decimal digits, no line break
  DIR/<folder>/<n>.png picture n, from 1; 650 x 600 RGB PNG
Folders: "fantasy", "underwater", "kids", "animal", "winter", " " (one space: colouring pages),
"halloween", "vehicles", "space", "cute", "love", "dino" with --count pictures each, and "world"
(the daily reward pictures) with --daily pictures, drawn from every pack in turn, and "daily"
(the spot-the-difference pairs, see spot_pairs.py) with --spot-pairs pairs.
The server pictures are other scenes than the four that ship with the app for each mode.
Serve DIR so that these folders sit directly under the game's server path.
"""
import argparse
import os
import sys
from multiprocessing import Pool

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.normpath(os.path.join(HERE, "..", "assets", "pictures")))
import art  # noqa: E402
import spot_pairs  # noqa: E402
import themes  # noqa: E402

SIZE = (650, 600)
SERVER_FIRST = 4    # the app ships scenes 0-3 of each pack's plan


def render(job):
    path, theme_index, seed, index = job
    theme = themes.MODES[theme_index][3]
    img, _placed, _scene = art.compose(theme, seed, SIZE, index=index)
    # palette PNG, quantised fast (the pack is made again for every test run): about 40 % of the bytes
    art.save_png(img, path, palette=True, speed=8, quality="70-95")
    return path


def write_count(folder, count):
    with open(os.path.join(folder, "0.txt"), "w", encoding="ascii", newline="") as f:
        f.write(str(count))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--out", required=True, help="directory to write the folders into")
    ap.add_argument("--count", type=int, default=16, help="pictures per themed mode (at most 80)")
    ap.add_argument("--daily", type=int, default=30, help="daily reward pictures (at most 80)")
    ap.add_argument("--spot-pairs", type=int, default=8, help="spot-the-difference pairs (at most 80)")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = ap.parse_args()
    # The game holds at most 80 pictures of a folder.
    if not (1 <= args.count <= 80 and 1 <= args.daily <= 80):
        ap.error("--count and --daily must lie between 1 and 80")

    jobs = []
    for i, (_mode, key, folder, _theme) in enumerate(themes.MODES):
        d = os.path.join(args.out, folder)
        os.makedirs(d, exist_ok=True)
        write_count(d, args.count)
        for n in range(1, args.count + 1):
            # after the app's own pictures in the pack's plan: other subjects, places and times of day
            jobs.append((os.path.join(d, "%d.png" % n), i, "%s-server-%d" % (key, n), SERVER_FIRST + n - 1))
    d = os.path.join(args.out, themes.DAILY_FOLDER)
    os.makedirs(d, exist_ok=True)
    write_count(d, args.daily)
    for n in range(1, args.daily + 1):
        i = (n - 1) % len(themes.MODES)
        jobs.append((os.path.join(d, "%d.png" % n), i, "daily-%d" % n, (n - 1) // len(themes.MODES) + SERVER_FIRST))

    with Pool(max(1, args.jobs)) as pool:
        for _ in pool.imap_unordered(render, jobs, chunksize=4):
            pass
    spot_pairs.write_pairs(args.out, args.spot_pairs, jobs=args.jobs)
    print("content pack: %d pictures in %d folders under %s" % (len(jobs), len(themes.MODES) + 1, args.out))


if __name__ == "__main__":
    main()
