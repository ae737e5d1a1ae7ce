#!/usr/bin/python3
"""End-to-end cases of the real game in a real window (see driver.py).

  run.py --build DIR --source DIR --site DIR --out DIR CASE

Each case is a module of cases/ (cases/NAME.py, with a function case(run)); CMake registers one
CTest case e2e.NAME per module. Screenshots of every step and the logs stay in OUT/CASE.
"""
import argparse
import importlib
import os
import signal
import sys

from driver import Failure
from steps import Run

CASES_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "cases")
CASES = sorted(f[:-3] for f in os.listdir(CASES_DIR) if f.endswith(".py") and not f.startswith("_"))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--build", required=True)
    ap.add_argument("--source", required=True)
    ap.add_argument("--site", required=True, help="the content server's folder (scripts/content-server --site)")
    ap.add_argument("--out", required=True, help="where screenshots and logs are kept")
    ap.add_argument("case", choices=sorted(CASES))
    args = ap.parse_args()
    # A test runner's SIGTERM (its timeout) ends the case through the clean-up below.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("%s: stopped by SIGTERM" % args.case))
    run = None
    try:
        run = Run(args, args.case)
        importlib.import_module("cases." + args.case).case(run)
    except Failure as failure:
        print("%s: FAILED: %s (screenshots and logs in %s)" % (args.case, failure, os.path.join(args.out, args.case)),
              file=sys.stderr)
        return 1
    finally:
        if run:
            run.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
