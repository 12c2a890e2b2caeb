#!/usr/bin/env python3
"""A newcomer killed just after the nickname's OK keeps the welcome gifts and sees the daily reward once.

For each moment, under its own Xvfb server and with an empty data folder, this starts the built `tessarion` (with
its stand-in server on loopback), types a nickname, taps OK and kills the program with SIGKILL that many seconds
later. It starts the program again (registering once more when the first run was killed before the name reached
the server), takes the daily reward when it is offered and waits for the mode selection; then it starts it a
third time. The player must hold 5,000 gold and 5 gems of welcome and the first day's 1,000 gold, as the server's
database says once the game has signed in, and the daily reward must have been shown exactly once over the runs.

Usage: signin_kill.py [--build DIR] [--out DIR] [--moments 0.3,0.7,...]
Needs what first_game.py needs, and Python's sqlite3.
"""

import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

from first_game import (DAILY_REWARD, EDIT_BOX, MODE_SELECTION, NICKNAME, NICKNAME_OK, NICKNAME_POPUP, REWARD_OK,
                        Display, Failure, Game, argument_parser)

WELCOME_GOLD, WELCOME_GEMS, FIRST_DAY_GOLD = 5000, 5, 1000
MOMENTS = (0.3, 0.7, 1.0, 1.4, 1.8, 2.4, 3.0)


def purse(data):
    """Gold and gems of the one member in the server's database."""
    db = sqlite3.connect(f"file:{os.path.join(data, 'server', 'tessarion.db')}?mode=ro", uri=True)
    try:
        rows = db.execute("SELECT gold, gem FROM members").fetchall()
    finally:
        db.close()
    if len(rows) != 1:
        raise Failure(f"the server holds {len(rows)} members, not one")
    return rows[0]


def register(game):
    game.wait_for(NICKNAME_POPUP, "the nickname popup", steady=True)
    game.tap(EDIT_BOX)
    game.type(NICKNAME)
    game.wait_for(NICKNAME_POPUP, "the nickname popup with the name", steady=True)
    game.tap(NICKNAME_OK)


def sign_in(game):
    """Goes on from the title to the mode selection; whether the daily reward was shown on the way."""
    shot = game.wait_for(lambda s: NICKNAME_POPUP(s) or DAILY_REWARD(s) or MODE_SELECTION(s),
                         "the nickname popup, the daily reward or the mode selection", steady=True)
    if NICKNAME_POPUP(shot) and not MODE_SELECTION(shot):
        register(game)
        shot = game.wait_for(lambda s: DAILY_REWARD(s) or MODE_SELECTION(s), "the daily reward or the mode selection",
                             steady=True)
    rewarded = DAILY_REWARD(shot)
    if rewarded:
        game.press(REWARD_OK, DAILY_REWARD, MODE_SELECTION, "the daily reward's OK")
    # The ranking request that follows the sign-in tells the server the reply was kept.
    time.sleep(1.0)
    return rewarded


def trial(program, display, out, moment):
    data = tempfile.mkdtemp(prefix="tessarion-data-")
    trial_out = os.path.join(out, f"kill-{moment:.1f}s")
    os.makedirs(trial_out, exist_ok=True)
    game = None
    try:
        game = Game(program, data, display, trial_out, 1)
        game.start()
        register(game)
        time.sleep(moment)
        shown = 1 if DAILY_REWARD(game.shot()) else 0
        game.kill()
        for run in (2, 3):
            game = Game(program, data, display, trial_out, run)
            game.start()
            shown += 1 if sign_in(game) else 0
            game.kill()
            gold, gems = purse(data)
            print(f"killed {moment:.1f} s after OK, run {run}: {gold} gold, {gems} gems, "
                  f"daily reward shown {shown} time(s)")
            if (gold, gems) != (WELCOME_GOLD + FIRST_DAY_GOLD, WELCOME_GEMS):
                raise Failure(f"killed {moment:.1f} s after OK: {gold} gold and {gems} gems after run {run}")
        if shown != 1:
            raise Failure(f"killed {moment:.1f} s after OK: the daily reward was shown {shown} times")
    finally:
        if game is not None:
            game.stop()
        shutil.rmtree(data, ignore_errors=True)


def main():
    parser = argument_parser(__doc__)
    parser.add_argument("--moments", default=",".join(str(m) for m in MOMENTS),
                        help="seconds after the nickname's OK at which the first run is killed")
    args = parser.parse_args()
    program = os.path.join(args.build, "tessarion")
    if not os.access(program, os.X_OK):
        print(f"signin_kill: no program at {program}", file=sys.stderr)
        return 2
    out = args.out or tempfile.mkdtemp(prefix="tessarion-signin-kill-")
    os.makedirs(out, exist_ok=True)
    display, failures = None, []
    started = time.monotonic()
    try:
        display = Display()
        for moment in (float(m) for m in args.moments.split(",")):
            try:
                trial(program, display, out, moment)
            except (Failure, subprocess.CalledProcessError, subprocess.TimeoutExpired) as error:
                failures.append(str(error))
                print(f"signin_kill: FAILED: {error}", file=sys.stderr)
    finally:
        if display is not None:
            display.stop()
    if failures:
        print(f"signin_kill: {len(failures)} of the moments failed (logs in {out})", file=sys.stderr)
        return 1
    print(f"signin_kill: passed in {time.monotonic() - started:.0f} s (logs in {out})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
