"""Runs the page's cases (page_cases.py) in a browser engine. With tests/ and tools/ on
PYTHONPATH:

    python3 -m web.page_test list
    python3 -m web.page_test check --engine E --case NAME --site build/web --variants DIR \\
        --press-table presses.json --out DIR
"""

import argparse
import sys
from pathlib import Path

from e2e import ending
from e2e.program import SKIPPED, CaseFailure, CaseSkipped
from e2e.tables import CASES_FOLDER

from . import announce_cases  # noqa: F401 (its cases register themselves as the page's own)
from . import engines
from .browser_program import BrowserRun
from .page_cases import all_cases


def check(args) -> int:
    function, only = all_cases()[args.case]
    if args.engine not in only:
        print(f"{args.case} does not run in {args.engine}", file=sys.stderr)
        return 2
    out = args.out / args.engine / args.case
    try:
        with BrowserRun(args.engine, args.site, args.variants, out, args.press_table) as run:
            function(run)
    except CaseSkipped as why:
        print(f"{args.engine}.{args.case}: skipped: {why}")
        return SKIPPED
    except CaseFailure as failure:
        print(f"{args.engine}.{args.case}: {failure} (output in {out})", file=sys.stderr)
        return 1
    print(f"{args.engine}.{args.case}: passed")
    return 0


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(dest="command", required=True)
    commands.add_parser("list", help="every engine.case, one a line")
    run = commands.add_parser("check")
    run.add_argument("--engine", required=True, choices=engines.ENGINES)
    run.add_argument("--case", required=True, choices=sorted(all_cases()))
    run.add_argument("--site", type=Path, required=True)
    run.add_argument("--variants", type=Path, required=True)
    run.add_argument("--press-table", type=Path, default=CASES_FOLDER / "presses.json")
    run.add_argument("--out", type=Path, required=True)
    args = parser.parse_args()
    ending.end_on_terminate()
    if args.command == "list":
        for name, (_, only) in all_cases().items():
            for engine in only:
                print(f"{engine}.{name}")
        return 0
    return check(args)


if __name__ == "__main__":
    sys.exit(main())
