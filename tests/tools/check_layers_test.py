#!/usr/bin/env python3
"""The folder-order check on small source trees: it passes an include that points down and
fails, naming file and line, one that points up, one sideways and a folder the table lacks."""
import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(__file__), "..", "..", "tools", "layers", "check_layers.py")


def run(files):
    with tempfile.TemporaryDirectory() as src:
        for folder in ("engine", "core", "photo", "builder", "views"):
            os.makedirs(os.path.join(src, folder))
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(src, path)), exist_ok=True)
            with open(os.path.join(src, path), "w") as out:
                out.write(text)
        done = subprocess.run([sys.executable, CHECK, src], capture_output=True, text=True)
        return done.returncode, done.stderr


CASES = [
    # (files, expected exit code, text the report must hold)
    ({"views/A.cpp": '#include "core/B.h"\n#include <vector>\n#include "views/C.h"\n'}, 0, ""),
    ({"core/B.cpp": '#include "engine/E.h"\n\n#include "views/A.h"\n'}, 1, "src/core/B.cpp:3: core includes views (up)"),
    ({"photo/P.cpp": '#include "builder/S.h"\n'}, 1, "src/photo/P.cpp:1: photo includes builder (sideways)"),
    ({"engine/E.h": '  #  include "core/B.h"\n'}, 1, "src/engine/E.h:1: engine includes core (up)"),
    ({"newpart/N.cpp": '#include "core/B.h"\n'}, 1, "src/newpart/ stands in no level"),
]

failures = 0
for files, code, text in CASES:
    got_code, report = run(files)
    if got_code != code or text not in report:
        failures += 1
        print(f"FAIL {sorted(files)}: exit {got_code} (wanted {code}), report:\n{report}")
print(f"{len(CASES) - failures} of {len(CASES)} cases pass")
sys.exit(1 if failures else 0)
