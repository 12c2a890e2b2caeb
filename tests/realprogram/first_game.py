#!/usr/bin/env python3
"""A new player's first game on the real program, killed and resumed.

Under its own Xvfb server and with an empty data folder, this starts the built `tessarion` the way
`scripts/play` does (no --server, so the program runs its stand-in server on loopback), types a nickname,
takes the daily reward, declines the lessons, opens the first Easy stage, reads the board from the window's
pixels, makes a swap that lines up four runes, kills the program with SIGKILL once the move is saved, starts it
again, accepts the resume and checks that the window shows the same board. Now and then the move clears the stage
(a chain of combos reaches its target): that game is played again on an empty folder.

Every wait polls screenshots against what the player would see there, with a timeout; a failure says what was
awaited and leaves the last screenshot and the program's log in the output folder.

Usage: first_game.py [--build DIR] [--out DIR]
Needs Xvfb, xdotool and ImageMagick's `import`; Python's standard library only.
"""

import argparse
import colorsys
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

DESIGN_WIDTH, DESIGN_HEIGHT = 320, 568
COLUMNS, ROWS = 5, 7
# The classic board: centre of the top-left cell and the cell pitch, in design points from the top left.
BOARD_FIRST_X, BOARD_FIRST_Y, CELL_W, CELL_H = 71, 111.5, 52, 53
# The five rune colours by hue (degrees), as drawn.
RUNE_HUES = {"red": 5, "yellow": 48, "green": 125, "blue": 208, "violet": 280}
MIN_RUN = 4
NICKNAME = "Rune"
LEVEL_CLEAR_SOUND = "wavLevelClear.ogg"
# A first game whose move clears the stage is played again on an empty folder, at most this many times in all.
ATTEMPTS = 3


class Failure(Exception):
    pass


class Shot:
    """A screenshot of the window, read from ImageMagick's PPM output."""

    def __init__(self, ppm):
        fields, i = [], 0
        while len(fields) < 4:
            while ppm[i:i + 1].isspace():
                i += 1
            if ppm[i:i + 1] == b"#":
                i = ppm.index(b"\n", i) + 1
                continue
            j = i
            while j < len(ppm) and not ppm[j:j + 1].isspace():
                j += 1
            fields.append(ppm[i:j])
            i = j
        if fields[0] != b"P6" or fields[3] != b"255":
            raise Failure("the screenshot is not an 8-bit PPM")
        self.width, self.height, self.data = int(fields[1]), int(fields[2]), ppm[i + 1:]
        if len(self.data) < self.width * self.height * 3:
            raise Failure("the screenshot is cut short")

    def mean(self, x, y, radius=3):
        """The mean colour of a square of the given radius (in points) about a design point."""
        sx, sy = self.width / DESIGN_WIDTH, self.height / DESIGN_HEIGHT
        cx, cy, r = int(x * sx), int(y * sy), max(1, int(radius * sx))
        total, count = [0, 0, 0], 0
        for py in range(max(0, cy - r), min(self.height, cy + r + 1)):
            row = py * self.width * 3
            for px in range(max(0, cx - r), min(self.width, cx + r + 1)):
                i = row + px * 3
                total[0] += self.data[i]
                total[1] += self.data[i + 1]
                total[2] += self.data[i + 2]
                count += 1
        return tuple(v / count for v in total)

    def rune(self, column, row):
        """The colour name of the rune in a cell, or None when the cell shows no clear rune."""
        cx, cy = cell_centre(column, row)
        sx, sy = self.width / DESIGN_WIDTH, self.height / DESIGN_HEIGHT
        votes, samples = {}, 0
        # The stone's own colour: the saturated pixels of the disc, past the pale glyph and the dark rim.
        for dy in range(-18, 19, 3):
            for dx in range(-18, 19, 3):
                if dx * dx + dy * dy > 18 * 18:
                    continue
                samples += 1
                i = (int((cy + dy) * sy) * self.width + int((cx + dx) * sx)) * 3
                h, s, v = colorsys.rgb_to_hsv(*(c / 255 for c in self.data[i:i + 3]))
                if s < 0.4 or v < 0.35:
                    continue
                hue = h * 360
                name = min(RUNE_HUES, key=lambda n: min(abs(hue - RUNE_HUES[n]), 360 - abs(hue - RUNE_HUES[n])))
                votes[name] = votes.get(name, 0) + 1
        if not votes:
            return None
        ranked = sorted(votes.values(), reverse=True) + [0]
        # A glowing spirit stone shows its colour on fewer pixels, but still on far more than any other.
        if ranked[0] < samples * 0.15 or ranked[0] < 3 * ranked[1]:
            return None
        return max(votes, key=votes.get)

    def board(self):
        """The board as rows of colour names, or None while any cell shows no clear rune."""
        grid = [[self.rune(c, r) for c in range(COLUMNS)] for r in range(ROWS)]
        colours = {cell for row in grid for cell in row}
        # Three colours at least: the gold coins of the level map are no board.
        return None if None in colours or len(colours) < 3 else grid


def colour_is(rgb, kind):
    r, g, b = rgb
    if kind == "green":
        return g > 120 and r < 110 and b < 90
    if kind == "red":
        return r > 140 and g < 90 and b < 70
    if kind == "dark":
        return max(rgb) < 45
    if kind == "white":
        return min(rgb) > 235
    if kind == "parchment":
        return r > 220 and g > 200 and b > 150
    if kind == "gold":
        return r > 200 and 140 < g < 230 and b < 130
    raise ValueError(kind)


def looks(*checks):
    """A screen test: every (x, y, colour kind) holds on the screenshot."""
    return lambda shot: all(colour_is(shot.mean(x, y), kind) for x, y, kind in checks)


# What each screen shows at a few points (design points from the top left).
NICKNAME_POPUP = looks((250, 249, "dark"), (112, 331, "green"))
DAILY_REWARD = looks((112, 396, "green"), (40, 239, "red"))
MODE_SELECTION = looks((95, 269, "white"), (250, 249, "dark"), (200, 362, "dark"))
YES_NO_POPUP = looks((60, 362, "green"), (200, 362, "red"))
LEVEL_MAP = looks((60, 185, "gold"))
# Both ends of the START button: the gap between two stones of the board, which is parchment as well, lies
# under its right end, so a yellow stone under its left end cannot pass for the popup.
STAGE_HINT = looks((120, 439, "gold"), (200, 439, "gold"), (160, 380, "parchment"))

# Where the player taps.
EDIT_BOX = (184, 249)
NICKNAME_OK = (160, 331)
REWARD_OK = (160, 396)
EASY_MODE = (160, 269)
POPUP_YES, POPUP_NO = (90, 362), (229, 362)
FIRST_STAGE = (60, 205)
HINT_START = (160, 439)


def cell_centre(column, row):
    return BOARD_FIRST_X + CELL_W * column, BOARD_FIRST_Y + CELL_H * row


def has_run(grid):
    lines = []
    lines += [[(c, r) for c in range(COLUMNS)] for r in range(ROWS)]
    lines += [[(c, r) for r in range(ROWS)] for c in range(COLUMNS)]
    for start in range(-COLUMNS, ROWS):
        lines.append([(c, c + start) for c in range(COLUMNS) if 0 <= c + start < ROWS])
        lines.append([(c, start - c) for c in range(COLUMNS) if 0 <= start - c < ROWS])
    for line in lines:
        run, last = 0, None
        for c, r in line:
            run = run + 1 if grid[r][c] == last else 1
            last = grid[r][c]
            if run >= MIN_RUN:
                return True
    return False


def neighbour_swaps(grid):
    """Every swap of two neighbouring runes (diagonals too) of different colours."""
    for r in range(ROWS):
        for c in range(COLUMNS):
            for dc, dr in ((1, 0), (0, 1), (1, 1), (-1, 1)):
                c2, r2 = c + dc, r + dr
                if 0 <= c2 < COLUMNS and 0 <= r2 < ROWS and grid[r][c] != grid[r2][c2]:
                    yield (c, r), (c2, r2)


def swapped(grid, swap):
    (c, r), (c2, r2) = swap
    trial = [row[:] for row in grid]
    trial[r][c], trial[r2][c2] = trial[r2][c2], trial[r][c]
    return trial


def matching_swap(grid):
    """A swap that lines up four or more of a colour, or None."""
    return next((swap for swap in neighbour_swaps(grid) if has_run(swapped(grid, swap))), None)


def plan_moves(grid):
    """The swaps to a matching one: that one alone, or first a swap that matches nothing and sets it up."""
    swap = matching_swap(grid)
    if swap:
        return [swap]
    for first in neighbour_swaps(grid):
        second = matching_swap(swapped(grid, first))
        if second:
            return [first, second]
    return None


def show(grid):
    return "\n".join(" ".join(f"{cell:6}" for cell in row) for row in grid)


class Display:
    """An Xvfb server of its own, on the first free display number."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 30
        while not number.endswith(b"\n"):
            if time.monotonic() > deadline or self.process.poll() is not None:
                raise Failure("Xvfb did not start")
            chunk = os.read(read_end, 16)
            if not chunk:
                raise Failure("Xvfb did not start")
            number += chunk
        os.close(read_end)
        self.name = ":" + number.decode().strip()

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)


class Game:
    """One run of the program in its window."""

    def __init__(self, program, data, display, out, run):
        self.display, self.out, self.run = display, out, run
        # A refusal at start would wait in a message box that nobody here closes.
        self.env = dict(os.environ, DISPLAY=display.name, SDL_AUDIODRIVER="dummy", TESSARION_NO_MESSAGE_BOX="1")
        self.env.pop("SDL_VIDEODRIVER", None)
        self.log_path = os.path.join(out, f"run{run}.log")
        self.log = open(self.log_path, "w")
        self.process = subprocess.Popen([program, "--data-dir", data, "--lang", "en", "--verbose"], env=self.env,
                                        stdout=self.log, stderr=subprocess.STDOUT)
        self.window = None

    def start(self):
        self.window = self.wait_for_window()

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, check=True, capture_output=True,
                              text=True).stdout

    def wait_for_window(self, timeout=60):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            self.check_alive()
            found = subprocess.run(["xdotool", "search", "--name", "^Tessarion$"], env=self.env,
                                   capture_output=True, text=True).stdout.split()
            if found:
                return found[0]
            time.sleep(0.2)
        raise Failure(f"run {self.run}: no Tessarion window within {timeout} s")

    def check_alive(self):
        if self.process.poll() is not None:
            raise Failure(f"run {self.run}: the program ended with code {self.process.returncode}")

    def size(self):
        geometry = dict(line.split("=", 1) for line in self.xdotool("getwindowgeometry", "--shell",
                                                                     self.window).split())
        return int(geometry["WIDTH"]), int(geometry["HEIGHT"])

    def shot(self):
        self.check_alive()
        ppm = subprocess.run(["import", "-window", self.window, "-depth", "8", "ppm:-"], env=self.env, check=True,
                             capture_output=True).stdout
        return Shot(ppm)

    def save_shot(self, name):
        path = os.path.join(self.out, name)
        subprocess.run(["import", "-window", self.window, path], env=self.env, check=True)
        return path

    def wait_for(self, test, what, timeout=60, steady=False):
        """Polls screenshots until `test` holds on one (with `steady`, on two in a row); returns the last."""
        deadline, held = time.monotonic() + timeout, False
        while time.monotonic() < deadline:
            shot = self.shot()
            if test(shot):
                if held or not steady:
                    return shot
                held = True
            else:
                held = False
            time.sleep(0.25)
        raise Failure(f"run {self.run}: {what} did not appear within {timeout} s")

    def press(self, point, shows, leads_to, what, timeout=60):
        """Waits for a screen to stand still, taps a point on it and waits for the next screen. A tap that the
        screen did not take (it was still coming in) is made again every few seconds while it still shows."""
        self.wait_for(shows, what, timeout, steady=True)
        deadline, next_tap = time.monotonic() + timeout, 0.0
        while time.monotonic() < deadline:
            shot = self.shot()
            if leads_to(shot):
                return shot
            if shows(shot) and time.monotonic() >= next_tap:
                self.tap(point)
                next_tap = time.monotonic() + 3
            time.sleep(0.25)
        raise Failure(f"run {self.run}: a tap on {what} did not lead on within {timeout} s")

    def tap(self, point):
        width, height = self.size()
        x, y = round(point[0] * width / DESIGN_WIDTH), round(point[1] * height / DESIGN_HEIGHT)
        self.xdotool("mousemove", "--window", self.window, str(x), str(y))
        self.xdotool("mousedown", "1")
        time.sleep(0.05)
        self.xdotool("mouseup", "1")

    def type(self, text):
        self.xdotool("windowfocus", "--sync", self.window)
        self.xdotool("type", "--delay", "60", text)

    def kill(self):
        self.process.send_signal(signal.SIGKILL)
        self.process.wait(timeout=10)
        self.log.close()

    def stop(self):
        if self.process.poll() is None:
            self.kill()


def settled_board(game, what, timeout=60):
    """The board once two screenshots a moment apart read the same and every cell shows a rune."""
    boards = []

    def settled(shot):
        boards.append(shot.board())
        return boards[-1] is not None and boards[-2:] == [boards[-1]] * 2

    game.wait_for(settled, what, timeout)
    return boards[-1]


def saved_game_changed(path, before):
    try:
        stat = os.stat(path)
    except FileNotFoundError:
        return False
    return (stat.st_mtime_ns, stat.st_size) != before


def make_move(game, save_path, board, swap):
    """Taps the two runes, waits for the move to be saved and the board to settle; the board after it."""
    matches = has_run(swapped(board, swap))
    print(f"swapping {swap[0]} and {swap[1]}" + ("" if matches else " (it matches nothing; it sets up the next)"))
    stat = os.stat(save_path) if os.path.exists(save_path) else None
    before = (stat.st_mtime_ns, stat.st_size) if stat else None
    for cell in swap:
        game.tap(cell_centre(*cell))
        time.sleep(0.2)
    game.wait_for(lambda shot: saved_game_changed(save_path, before), "the saved game after the move", 30)
    after = settled_board(game, "the board after the move")
    print("board after the move:\n" + show(after))
    if matches and after == board:
        raise Failure("the board did not change after a matching swap")
    if not matches and after != swapped(board, swap):
        raise Failure("a swap that matches nothing left another board than the two runes swapped")
    if has_run(after):
        raise Failure("the board still shows a line of four after the move settled")
    return after


def shows_board(shot):
    return shot.board() is not None


def first_run(game, save_path):
    game.wait_for(NICKNAME_POPUP, "the nickname popup", steady=True)
    game.tap(EDIT_BOX)
    game.type(NICKNAME)
    game.press(NICKNAME_OK, NICKNAME_POPUP, DAILY_REWARD, "the nickname popup's OK")
    game.press(REWARD_OK, DAILY_REWARD, MODE_SELECTION, "the daily reward's OK")
    game.press(EASY_MODE, MODE_SELECTION, YES_NO_POPUP, "Easy on the mode selection")
    game.press(POPUP_NO, YES_NO_POPUP, LEVEL_MAP, "No to the offer of the lessons")
    game.press(FIRST_STAGE, LEVEL_MAP, STAGE_HINT, "the first stage on the Easy level map")
    game.press(HINT_START, STAGE_HINT, shows_board, "the first stage's hint")
    start = settled_board(game, "the first stage's board")
    print("board at the start:\n" + show(start))
    moves = plan_moves(start)
    if moves is None:
        raise Failure("no swap, nor two, lines up four runes on the first board")
    board = start
    for swap in moves:
        board = make_move(game, save_path, board, swap)
    game.save_shot("before-kill.png")
    return board


def second_run(game, expected):
    # Past midnight the second start is a new day's first login, with its reward before the question.
    if DAILY_REWARD(game.wait_for(lambda shot: YES_NO_POPUP(shot) or DAILY_REWARD(shot), "the resume question")):
        game.press(REWARD_OK, DAILY_REWARD, YES_NO_POPUP, "the daily reward's OK")
    game.press(POPUP_YES, YES_NO_POPUP, shows_board, "Yes to the question whether to resume the saved game")
    resumed = settled_board(game, "the resumed board")
    game.save_shot("after-resume.png")
    print("board after the resume:\n" + show(resumed))
    if resumed != expected:
        raise Failure("the resumed board differs from the one before the kill:\n" + show(resumed))


def cleared_the_stage(game):
    """Whether the moves of a run cleared the stage, as the level-clear sound in its log says. A chain of combos
    now and then reaches the first stage's target; the saved game is then the next stage's new board, which this
    script never saw, so the resume cannot be compared with the board before the kill."""
    with open(game.log_path, errors="replace") as log:
        return LEVEL_CLEAR_SOUND in log.read()


def argument_parser(doc):
    """The options of a script that drives the built program: its build folder and an output folder."""
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=doc.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(here, "..", "..", "build", "release"),
                        help="the build folder that holds tessarion and Resources/")
    parser.add_argument("--out", help="folder for the screenshots and logs (default: a new temporary one)")
    return parser


def main():
    args = argument_parser(__doc__).parse_args()
    program = os.path.join(args.build, "tessarion")
    if not os.access(program, os.X_OK):
        print(f"first_game: no program at {program}", file=sys.stderr)
        return 2
    for tool in ("Xvfb", "xdotool", "import"):
        if shutil.which(tool) is None:
            print(f"first_game: {tool} is missing (scripts/ensure-packages test)", file=sys.stderr)
            return 2
    out = args.out or tempfile.mkdtemp(prefix="tessarion-first-game-")
    os.makedirs(out, exist_ok=True)
    data = tempfile.mkdtemp(prefix="tessarion-data-")
    save_path = os.path.join(data, "SaveGame.bin")
    display, game = None, None
    started = time.monotonic()
    try:
        display = Display()
        for attempt in range(ATTEMPTS):
            game = Game(program, data, display, out, 2 * attempt + 1)
            game.start()
            board = first_run(game, save_path)
            game.kill()
            print("killed with SIGKILL after the move was saved")
            if not cleared_the_stage(game):
                break
            if attempt + 1 == ATTEMPTS:
                raise Failure(f"the first move cleared the first stage in each of {ATTEMPTS} games")
            print("the move cleared the stage; a new first game on an empty folder")
            shutil.rmtree(data)
            os.makedirs(data)
        game = Game(program, data, display, out, 2 * attempt + 2)
        game.start()
        second_run(game, board)
        game.stop()
        print(f"first_game: passed in {time.monotonic() - started:.0f} s (screenshots in {out})")
        return 0
    except (Failure, subprocess.CalledProcessError, subprocess.TimeoutExpired) as error:
        print(f"first_game: FAILED: {error}", file=sys.stderr)
        if game is not None and game.window is not None and game.process.poll() is None:
            try:
                print(f"  last screenshot: {game.save_shot('failure.png')}", file=sys.stderr)
            except subprocess.CalledProcessError:
                pass
        if game is not None:
            game.stop()
            with open(game.log_path, errors="replace") as log:
                tail = log.readlines()[-20:]
            print(f"  program log: {game.log_path}, ending:\n" + "".join("    " + line for line in tail),
                  file=sys.stderr)
        return 1
    finally:
        if game is not None:
            game.stop()
        if display is not None:
            display.stop()
        shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
