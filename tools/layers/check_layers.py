#!/usr/bin/env python3
"""Checks that the folders of src/ include each other in one order only.

The folders stand in levels, lowest first. A file may include its own folder and the folders
of lower levels; an include of the same level (sideways) or of a higher one (up) fails the
check with the file and line, so the folder graph stays free of cycles. This table is the one
place that says which folder stands where.

Usage: check_layers.py SRC_DIR [--graph]   (--graph also prints includes per folder pair)
"""
import os
import re
import sys

LEVELS = [
    ["engine"],                # our small engine: knows nothing of the game
    ["core"],                  # the game's foundation: hub, managers, save, screen framework
    ["content"],               # pictures from the server and the picture store
    ["progress"],              # levels, completion, daily bonus
    ["spotdiff"],              # spot the difference
    ["jigsaw"],                # the game screen, the jigsaw and the screens after a puzzle
    ["family"],                # grown-up gate, promotion, landing page
    ["photo", "builder"],      # the player's photos; the scene builder
    ["views"],                 # the menus
    ["app"],                   # scene data, layouts, catalogues, start-up
]

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def level_of():
    return {folder: index for index, level in enumerate(LEVELS) for folder in level}


def includes(src):
    """(folder, file, line number, included folder) for every quoted include between folders."""
    for directory, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(directory, name)
            relative = os.path.relpath(path, src)
            if os.sep not in relative:
                continue  # a file at the top of src/ belongs to no folder
            folder = relative.split(os.sep)[0]
            with open(path, encoding="utf-8", errors="replace") as text:
                for number, line in enumerate(text, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = match.group(1).split("/")[0]
                    if target != folder and os.path.isdir(os.path.join(src, target)):
                        yield folder, relative, number, target


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    src = argv[1]
    levels = level_of()
    pairs = {}
    faults = []
    for folder in sorted(name for name in os.listdir(src) if os.path.isdir(os.path.join(src, name))):
        if folder not in levels:
            faults.append(f"src/{folder}/ stands in no level of {os.path.basename(__file__)}")
    for folder, relative, number, target in includes(src):
        pairs[(folder, target)] = pairs.get((folder, target), 0) + 1
        if folder not in levels or target not in levels:
            continue
        if levels[target] >= levels[folder]:
            way = "sideways" if levels[target] == levels[folder] else "up"
            faults.append(f"src/{relative}:{number}: {folder} includes {target} ({way})")
    if "--graph" in argv:
        for folder in sorted(set(a for a, _ in pairs), key=lambda f: (levels.get(f, 99), f)):
            targets = sorted((t for a, t in pairs if a == folder), key=lambda t: (levels.get(t, 99), t))
            print(f"{folder} -> " + ", ".join(f"{t} ({pairs[(folder, t)]})" for t in targets))
    if faults:
        print("The folders of src/ must include lower levels only:", file=sys.stderr)
        for fault in faults:
            print("  " + fault, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
