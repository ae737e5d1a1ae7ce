#!/usr/bin/python3
"""Checks the themed packs' scenes: the level pictures' plans and every server pack picture.

  /usr/bin/python3 tools/assets/pictures/check_scenes.py [--count 16] [--jobs N]

For every pack: all its drawings carry its one style tag (styles.txt); the level pictures and the
--count server pictures that follow them in its plan differ from each other in subject, place or
time of day (no two share all three), neighbours have different subjects, and the server
pictures show at least MIN_SETTINGS places or times of day. Every server picture is composed and
held to the scene rules (scene_faults): one main subject, the largest thing, at least
SUBJECT_MIN of the short side; no drawing of another style; at most two copies of a drawing and
one sun and one moon; nothing within the margin of the frame; small things small; at most
FLAT_MAX of the cells of a 9 x 9 cut without an edge. First it plants a fault of each kind in a
small scene and checks that each is seen. Prints each fault; exit status 1 if any.
tests/assets/pictures_test.cpp holds the shipped level pictures to the same rules through
scenes.json, which make_pictures.py writes.
"""
import argparse
import os
import sys
from multiprocessing import Pool

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import art  # noqa: E402
import themes  # noqa: E402

APP = 4                 # level pictures per mode, scenes 0-3 of its plan
SUBJECT_MIN = 0.4       # of the picture's short side: the main subject's long side
MIN_SETTINGS = 3        # different (place, time of day) among a mode's server pictures


def scene_faults(items, scene, style, size, img=None):
    """What breaks the scene rules in one composed picture. items: (name, role, (x0, y0, x1, y1))."""
    w, h = size
    unit = min(w, h)
    margin = round(unit * art.MARGIN)
    faults = []
    subjects = [i for i in items if i[1] == "subject"]
    if len(subjects) != 1 or subjects[0][0] != scene.subject:
        faults.append("main subject %s not placed once" % scene.subject)
    else:
        box = subjects[0][2]
        long_side = max(box[2] - box[0], box[3] - box[1])
        if long_side < SUBJECT_MIN * unit:
            faults.append("main subject %s only %d px" % (scene.subject, long_side))
        bigger = [i[0] for i in items if i[1] != "subject" and
                  max(i[2][2] - i[2][0], i[2][3] - i[2][1]) > long_side]
        if bigger:
            faults.append("larger than the main subject: " + ", ".join(bigger))
    names = [i[0] for i in items]
    for name in sorted(set(names)):
        if art.STYLES[name][0] != style:
            faults.append("%s is %s in a %s pack" % (name, art.STYLES[name][0], style))
        if names.count(name) > art.MAX_COPIES:
            faults.append("%d copies of %s" % (names.count(name), name))
    for group in (art.SUNS, art.MOONS):
        if sum(1 for n in names if n in group) > 1:
            faults.append("more than one of " + "/".join(sorted(group)))
    for name, _role, (x0, y0, x1, y1) in items:
        if x0 < margin or y0 < margin or x1 > w - margin or y1 > h - margin:
            faults.append("%s within the margin at %d,%d-%d,%d" % (name, x0, y0, x1, y1))
        if art.STYLES[name][1] == "small" and max(x1 - x0, y1 - y0) > art.SMALL_MAX * unit + 16:
            faults.append("small %s drawn %d px" % (name, max(x1 - x0, y1 - y0)))
    if img is not None:
        share = len(art.flat_cells(img, 9)) / 81.0
        if share > art.FLAT_MAX + 1e-9:
            faults.append("%.0f %% of a 9 x 9 cut blank" % (100 * share))
    return faults


def items_of(placed):
    return [(p.name, p.role, p.box) for p in placed]


def plan_faults(key, theme, count):
    faults = []
    try:
        theme.check()
    except ValueError as e:
        return [str(e)]
    scenes = [art.plan(theme, i) for i in range(APP + count)]
    seen = {}
    for i, s in enumerate(scenes):
        if s.key() in seen:
            faults.append("%s: scenes %d and %d are the same %s" % (key, seen[s.key()], i, s.key()))
        seen.setdefault(s.key(), i)
        if i and s.subject == scenes[i - 1].subject:
            faults.append("%s: scenes %d and %d share their subject" % (key, i - 1, i))
    looks = {(s.setting, s.time) for s in scenes[APP:]}
    if len(looks) < min(MIN_SETTINGS, count):
        faults.append("%s: the server pictures show only %d places and times of day" % (key, len(looks)))
    return faults


def server_picture_faults(job):
    mode_index, n = job
    _mode, key, _folder, theme = themes.MODES[mode_index]
    size = (650, 600)
    img, placed, scene = art.compose(theme, "%s-server-%d" % (key, n), size, index=APP + n - 1)
    return ["%s server %d: %s" % (key, n, f) for f in scene_faults(items_of(placed), scene, theme.style, size, img)]


def detector_faults():
    """The checks above must see what they look for: a planted fault of each kind is reported."""
    scene = art.Scene("cow", "farm", "day")
    good = [("cow", "subject", (200, 250, 520, 570)), ("duck", "company", (60, 420, 200, 560)),
            ("sun_face", "sky", (40, 40, 160, 160))]
    planted = {
        "a second main subject": good + [("sheep", "subject", (300, 100, 500, 300))],
        "a tiny main subject": [("cow", "subject", (200, 450, 300, 550))] + good[1:],
        "a thing larger than the subject": good + [("tree_round", "company", (40, 30, 400, 560))],
        "a drawing of another style": good + [("balloons", "sky", (400, 40, 500, 160))],
        "three copies": good + [("duck", "filler", (420, 60 + 90 * i, 500, 140 + 90 * i)) for i in range(2)],
        "two suns": good + [("sun", "sky", (470, 40, 590, 160))],
        "a thing cut by the frame": good + [("bee", "filler", (600, 20, 660, 80))],
        "a giant bee": good + [("bee", "filler", (30, 200, 230, 400))],
    }
    missed = []
    if scene_faults(good, scene, "cartoon", (650, 600)):
        missed.append("a good scene is refused: %s" % scene_faults(good, scene, "cartoon", (650, 600)))
    for what, items in planted.items():
        if not scene_faults(items, scene, "cartoon", (650, 600)):
            missed.append("the scene check misses " + what)
    mixed = art.Theme("farm", subjects=["cow"], ground=["cow", "balloons"])
    try:
        mixed.check()
        missed.append("a pack that mixes styles is accepted")
    except ValueError:
        pass
    return missed


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--count", type=int, default=16, help="server pictures per mode")
    ap.add_argument("--jobs", type=int, default=min(6, os.cpu_count() or 2))
    args = ap.parse_args()
    faults = detector_faults()
    for _mode, key, _folder, theme in themes.MODES:
        faults += plan_faults(key, theme, args.count)
    jobs = [(m, n) for m in range(len(themes.MODES)) for n in range(1, args.count + 1)]
    with Pool(max(1, args.jobs)) as pool:
        for found in pool.imap(server_picture_faults, jobs, chunksize=4):
            faults += found
    for f in faults:
        print(f)
    print("scenes: %d packs, %d server pictures checked, %d faults" % (len(themes.MODES), len(jobs), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
