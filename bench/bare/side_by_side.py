"""Measures the game against the bare program, side by side (run through scripts/bench).

Each measure runs both programs the same way, several times, on a fresh data folder each time, and takes medians:

- launch to the first picture: from just before the program is started to the steady clock's reading that it prints
  once its first frame that draws anything is shown (TESSARION_TRACE_STARTUP=1; for the game, the title);
- a frame of heavy play: the game plays classic games by itself (TESSARION_BENCH_GAMES) and reports the time of
  drawing and showing the frames in which the board was busy; the bare program reports its frames;
- peak memory: the peak resident size of the game after those games, and of the bare program after its frames;
- CPU while minimised: the game's share of one core over ten seconds with its window minimised.

Uses only the standard library; needs Xvfb and xdotool when there is no display.
"""

import argparse
import os
import re
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

LIMIT_STARTUP_RATIO = 2.5
LIMIT_FRAME_RATIO = 2.0
LIMIT_MEMORY_MB = 90.0
LIMIT_MINIMISED_CPU = 1.0

STARTUP_LINE = re.compile(r"startup: first picture shown at ([0-9.]+)")
GAME_LINE = re.compile(r"bench: (\d+) games, (\d+) frames, (\d+) busy; busy frame median ([0-9.]+) ms, "
                       r"p90 ([0-9.]+) ms; all frames median ([0-9.]+) ms")
BARE_LINE = re.compile(r"bench: (\d+) frames; frame median ([0-9.]+) ms")


class Programs:
    def __init__(self, build):
        self.game = os.path.join(build, "tessarion")
        self.bare = os.path.join(build, "tessarion-bare")
        self.resources = os.path.join(build, "Resources")
        for path in (self.game, self.bare, self.resources):
            if not os.path.exists(path):
                sys.exit(f"bench: {path} is missing; build the targets tessarion, tessarion-bare and resources")
        # A refusal at start would wait in a message box that nobody here closes.
        self.env = dict(os.environ, SDL_AUDIODRIVER="dummy", LIBGL_ALWAYS_SOFTWARE="1", TESSARION_NO_MESSAGE_BOX="1")
        self.env.pop("SDL_VIDEODRIVER", None)
        self.env.pop(GAMES_VARIABLE, None)

    def game_args(self, data):
        return [self.game, "--data-dir", data]

    def bare_args(self, frames):
        return [self.bare, self.resources, str(frames)]


GAMES_VARIABLE = "TESSARION_BENCH_GAMES"
# Every program started, so that none outlives a failed measure.
STARTED = []


def start_display():
    """A private Xvfb, or None when there is a display already."""
    if os.environ.get("DISPLAY"):
        return None
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten",
                               "tcp"], pass_fds=(write_end,), stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    if not number:
        sys.exit("bench: Xvfb did not start")
    os.environ["DISPLAY"] = ":" + number
    return server


def wait_for_line(process, pattern, timeout):
    """Reads the process's stderr until a line matches; the match and everything read."""
    seen = []
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        ready, _, _ = select.select([process.stderr], [], [], deadline - time.monotonic())
        if not ready:
            break
        line = process.stderr.readline()
        if not line:
            break
        seen.append(line)
        match = pattern.search(line)
        if match:
            return match, seen
    return None, seen


def finish(process, seen=None):
    """Waits for the process to end; its peak resident size in MB and the rest of what it printed."""
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    rest = process.stderr.read()
    text = "".join(seen or []) + rest
    return usage.ru_maxrss / 1024.0, text


def end(process):
    process.send_signal(signal.SIGTERM)
    return finish(process)


def launch(programs, args, extra_env):
    start = time.monotonic()
    process = subprocess.Popen(args, env=dict(programs.env, **extra_env), stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE, text=True)
    STARTED.append(process)
    return start, process


def startup_seconds(programs, args):
    start, process = launch(programs, args, {"TESSARION_TRACE_STARTUP": "1"})
    match, seen = wait_for_line(process, STARTUP_LINE, 60)
    end(process)
    if not match:
        sys.exit("bench: no start-up line from " + args[0] + ":\n" + "".join(seen))
    return float(match.group(1)) - start


def game_play(programs, data, games):
    _, process = launch(programs, programs.game_args(data), {GAMES_VARIABLE: str(games)})
    memory, text = finish(process)
    match = GAME_LINE.search(text)
    if process.returncode != 0 or not match or int(match.group(1)) < games:
        sys.exit(f"bench: the game's run of {games} games failed ({process.returncode}):\n{text[-3000:]}")
    return memory, float(match.group(4)), float(match.group(5)), int(match.group(3))


def bare_frames(programs, frames):
    _, process = launch(programs, programs.bare_args(frames), {})
    memory, text = finish(process)
    match = BARE_LINE.search(text)
    if process.returncode != 0 or not match:
        sys.exit(f"bench: the bare program failed ({process.returncode}):\n{text}")
    return memory, float(match.group(2))


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def is_viewable(window):
    info = subprocess.run(["xwininfo", "-id", window], capture_output=True, text=True).stdout
    return "IsViewable" in info


def minimised_cpu(programs, data, seconds):
    """The game's CPU share while minimised, in percent of a core, and how the window was minimised."""
    _, process = launch(programs, programs.game_args(data), {"TESSARION_TRACE_STARTUP": "1"})
    match, seen = wait_for_line(process, STARTUP_LINE, 60)
    if not match:
        end(process)
        sys.exit("bench: the game did not start:\n" + "".join(seen))
    time.sleep(2)  # the title's own start-up work
    try:
        found = subprocess.run(["xdotool", "search", "--sync", "--pid", str(process.pid)],
                               capture_output=True, text=True, timeout=30).stdout.split()
    except subprocess.TimeoutExpired:
        found = []
    if not found:
        end(process)
        sys.exit("bench: no window of the game found")
    window = found[-1]
    subprocess.run(["xdotool", "windowminimize", window], check=True)
    time.sleep(0.5)
    how = "windowminimize"
    if is_viewable(window):
        # No window manager to take the request: unmap the window, as a window manager does when it minimises one.
        subprocess.run(["xdotool", "windowunmap", window], check=True)
        how = "windowunmap (no window manager)"
    time.sleep(1)
    before, since = cpu_seconds(process.pid), time.monotonic()
    time.sleep(seconds)
    share = 100 * (cpu_seconds(process.pid) - before) / (time.monotonic() - since)
    end(process)
    return share, how


def machine():
    model = "unknown"
    with open("/proc/cpuinfo") as cpuinfo:
        for line in cpuinfo:
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    with open("/proc/meminfo") as meminfo:
        total = int(meminfo.readline().split()[1]) / 1024 / 1024
    mesa = subprocess.run(["dpkg-query", "-W", "-f=${Version}", "libgl1-mesa-dri"], capture_output=True,
                          text=True).stdout or "unknown"
    load = ", ".join(f"{value:.1f}" for value in os.getloadavg())
    return f"{os.cpu_count()} CPUs, {model}, {total:.1f} GB RAM, Mesa {mesa} (llvmpipe); load average {load}"


def row(name, game, bare, compared, limit, passed):
    print(f"{name:<28}{game:>12}{bare:>12}{compared:>12}{limit:>10}  {'pass' if passed else 'FAIL'}")
    return passed


def launches_only(programs, work, runs):
    """The launch figure alone: both programs in turn, each run on a fresh data folder; pass or fail on the medians."""
    game, bare = [], []
    for run in range(runs):
        bare.append(startup_seconds(programs, programs.bare_args(30)))
        game.append(startup_seconds(programs, programs.game_args(os.path.join(work, f"data-{run}"))))
        print(f"run {run + 1}: launch {game[-1]:.3f} s / {bare[-1]:.3f} s ({game[-1] / bare[-1]:.2f}x); "
              "load average " + ", ".join(f"{value:.1f}" for value in os.getloadavg()), flush=True)
    game_median, bare_median = statistics.median(game), statistics.median(bare)
    print(f"\nmedians of {runs} launches; load average now", ", ".join(f"{value:.1f}" for value in os.getloadavg()))
    print(f"{'':<28}{'tessarion':>12}{'bare':>12}{'compared':>12}{'limit':>10}")
    passed = row("launch to title drawn", f"{game_median:.3f} s", f"{bare_median:.3f} s",
                 f"{game_median / bare_median:.2f}x", f"{LIMIT_STARTUP_RATIO}x",
                 game_median <= LIMIT_STARTUP_RATIO * bare_median)
    return 0 if passed else 1


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build-dir", default="build/release")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--games", type=int, default=10)
    parser.add_argument("--minimised-seconds", type=float, default=10)
    parser.add_argument("--launch-only", action="store_true",
                        help="measure only the launch to the first picture, of both programs in turn, each run")
    options = parser.parse_args()
    display = start_display()
    programs = Programs(options.build_dir)
    work = tempfile.mkdtemp(prefix="tessarion-bench-")
    try:
        print("machine:", machine(), flush=True)
        if options.launch_only:
            return launches_only(programs, work, options.runs)
        startups = {"game": [], "bare": []}
        frames = {"game": [], "game p90": [], "bare": []}
        memory = {"game": [], "bare": []}
        cpu = []
        for run in range(options.runs):
            data = os.path.join(work, f"data-{run}")
            startups["bare"].append(startup_seconds(programs, programs.bare_args(30)))
            startups["game"].append(startup_seconds(programs, programs.game_args(data + "-startup")))
            peak, median, p90, busy = game_play(programs, data + "-games", options.games)
            memory["game"].append(peak)
            frames["game"].append(median)
            frames["game p90"].append(p90)
            peak, median = bare_frames(programs, 600)
            memory["bare"].append(peak)
            frames["bare"].append(median)
            share, how = minimised_cpu(programs, data + "-minimised", options.minimised_seconds)
            cpu.append(share)
            print(f"run {run + 1}: launch {startups['game'][-1]:.3f} s / {startups['bare'][-1]:.3f} s, "
                  f"busy frame {frames['game'][-1]:.2f} ms (p90 {frames['game p90'][-1]:.2f}, {busy} frames) / "
                  f"{frames['bare'][-1]:.2f} ms, peak {memory['game'][-1]:.0f} MB / {memory['bare'][-1]:.0f} MB, "
                  f"minimised {share:.2f} % ({how})", flush=True)
        med = {key: statistics.median(values) for key, values in
               [("startup game", startups["game"]), ("startup bare", startups["bare"]), ("frame game", frames["game"]),
                ("frame p90", frames["game p90"]), ("frame bare", frames["bare"]), ("memory game", memory["game"]),
                ("memory bare", memory["bare"]), ("cpu", cpu)]}
        print(f"\nmedians of {options.runs} runs, {options.games} games a run; load average now",
              ", ".join(f"{value:.1f}" for value in os.getloadavg()))
        print(f"{'':<28}{'tessarion':>12}{'bare':>12}{'compared':>12}{'limit':>10}")
        ok = all([
            row("launch to title drawn", f"{med['startup game']:.3f} s", f"{med['startup bare']:.3f} s",
                f"{med['startup game'] / med['startup bare']:.2f}x", f"{LIMIT_STARTUP_RATIO}x",
                med["startup game"] <= LIMIT_STARTUP_RATIO * med["startup bare"]),
            row("frame of heavy play", f"{med['frame game']:.2f} ms", f"{med['frame bare']:.2f} ms",
                f"{med['frame game'] / med['frame bare']:.2f}x", f"{LIMIT_FRAME_RATIO}x",
                med["frame game"] <= LIMIT_FRAME_RATIO * med["frame bare"]),
            row("  (its 90th percentile)", f"{med['frame p90']:.2f} ms", "", f"{med['frame p90'] / med['frame bare']:.2f}x",
                "", True),
            row("peak memory after games", f"{med['memory game']:.0f} MB", f"{med['memory bare']:.0f} MB",
                f"+{med['memory game'] - med['memory bare']:.0f} MB", f"+{LIMIT_MEMORY_MB:.0f} MB",
                med["memory game"] - med["memory bare"] <= LIMIT_MEMORY_MB),
            row("CPU while minimised", f"{med['cpu']:.2f} %", "", "", f"{LIMIT_MINIMISED_CPU} %",
                med["cpu"] < LIMIT_MINIMISED_CPU),
        ])
        return 0 if ok else 1
    finally:
        for process in STARTED:
            if process.returncode is None and process.poll() is None:
                process.kill()
                process.wait()
        shutil.rmtree(work, ignore_errors=True)
        if display:
            display.terminate()
            display.wait()


if __name__ == "__main__":
    sys.exit(main())
