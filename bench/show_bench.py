#!/usr/bin/python3
"""Runs the show under a private X server and prints its figures, each beside
a baseline measured in the same run: ticks a second reaching the motion
timer and the longest gap between two, processor use at steady state (and
the X server's meanwhile, also beside a baseline that repaints a box the
satellite's size every tick through Qt and one that has the X server copy
such a box), peak memory, time to the first painted frame
and time from a key press to the process being gone; then the same show
drawn inside a host's window (--root), on the whole screen and on a screen
the size of a settings program's preview pane, where it is scaled down.

Usage: /usr/bin/python3 bench/show_bench.py BUILD_DIR [--windows N] [--runs N]
BUILD_DIR is configured with -DKORIMBO_BENCH=ON (and best a Release build)."""

import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time
import typing

from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "linux", "e2e"))
from harness import XServer  # noqa: E402 - the tests' own private X server, found through the path above

SCREEN = (1024, 768)
PANE = (200, 150)
ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
# Where the first background lands on a 1024x768 screen, and the part of it
# that neither the satellite, its beams nor the caption ever cover.
PICTURE_ORIGIN = (112, 84)
CLEAR_PART = (0, 0, 250, 600)
PROBE_POINTS = 6
# A probe point sits in a flat patch of colour far from black and white, so
# that neither the window's black fill nor the bare root can pass for it.
FLAT_PATCH_TOLERANCE = 6
MIN_COLOUR_DISTANCE = 90
# Past the first round of the six backgrounds (six turns of 200 ticks at
# 64 a second): the show decodes them at the first turn and hands each to
# the X server when it first shows it, costs of its start, not of its
# steady state.
START_SETTLE = 20.0
CPU_WINDOW = 20.0
KEY_SETTLE_MS = 1500
TICKS_TIMEOUT = 60

TARGET_TICKS = 64
TARGET_CPU = 1.0
TARGET_FIRST_FRAME_MS = 150
TARGET_KEY_EXIT_MS = 30


class CpuFigures(typing.NamedTuple):
    """A program's figures at steady state: its CPU in % of a core, from
    /proc/<pid>/stat and from the scheduler's count, the X server's
    meanwhile, and its peak RSS in MiB."""
    own: float
    scheduled: float
    server: float
    rss: float


class Sandbox:
    """Settings with the music off and a private runtime folder, so that the
    show neither plays nor meets another instance's lock."""

    def __init__(self, display):
        self.home = tempfile.mkdtemp(prefix="korimbo-bench-")
        config = os.path.join(self.home, "config")
        runtime = os.path.join(self.home, "runtime")
        os.makedirs(config)
        os.makedirs(runtime, mode=0o700)
        with open(os.path.join(config, "korimbo.ini"), "w") as ini:
            ini.write("[Korimbo Screensaver\\Options]\nMusic=0\n")
        self.env = dict(os.environ, DISPLAY=display, XDG_CONFIG_HOME=config, XDG_RUNTIME_DIR=runtime,
                        HOME=self.home)
        self.env.pop("QT_QPA_PLATFORM", None)

    def close(self):
        shutil.rmtree(self.home, ignore_errors=True)


def cpu_seconds(pid):
    """User and system time of every thread of a process so far."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    utime, stime = int(fields[11]), int(fields[12])
    return (utime + stime) / os.sysconf("SC_CLK_TCK")


def scheduled_seconds(pid):
    """Time on a CPU of every live thread of a process so far, as the
    scheduler counts it in nanoseconds: far finer than the clock ticks of
    /proc/<pid>/stat, which a process that wakes 64 times a second for a few
    microseconds mostly falls between."""
    total = 0
    task_dir = f"/proc/{pid}/task"
    for task in os.listdir(task_dir):
        try:
            with open(f"{task_dir}/{task}/schedstat") as schedstat:
                total += int(schedstat.read().split()[0])
        except FileNotFoundError:
            pass
    return total / 1e9


def peak_rss_mib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    raise RuntimeError("no VmHWM")


def steady_state(command, sandbox, xserver, windows):
    """Median processor use of the program (from /proc/<pid>/stat and from
    the scheduler's own count) and of the X server, each in % of one core
    over windows of CPU_WINDOW seconds, and the program's peak RSS."""
    process = subprocess.Popen(command, env=sandbox.env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        time.sleep(START_SETTLE)
        if process.poll() is not None:
            raise RuntimeError(f"{command[0]} ended early: {process.stderr.read().decode()}")
        own, scheduled, server = [], [], []
        for _ in range(windows):
            started = time.monotonic()
            before, server_before = cpu_seconds(process.pid), cpu_seconds(xserver.process.pid)
            scheduled_before = scheduled_seconds(process.pid)
            time.sleep(CPU_WINDOW)
            elapsed = time.monotonic() - started
            own.append(100 * (cpu_seconds(process.pid) - before) / elapsed)
            scheduled.append(100 * (scheduled_seconds(process.pid) - scheduled_before) / elapsed)
            server.append(100 * (cpu_seconds(xserver.process.pid) - server_before) / elapsed)
        return CpuFigures(statistics.median(own), statistics.median(scheduled), statistics.median(server),
                          peak_rss_mib(process.pid))
    finally:
        process.send_signal(signal.SIGKILL)
        process.wait(timeout=10)
        process.stderr.close()


def alternating(commands, sandbox, xserver, windows):
    """steady_state figures of each command, its windows taken in turn with
    the other commands' so that a slow spell of the machine falls on all
    alike: the medians of the windows and the highest peak RSS."""
    samples = [[] for _ in commands]
    for _ in range(windows):
        for figures, command in zip(samples, commands):
            figures.append(steady_state(command, sandbox, xserver, 1))
    return [CpuFigures(statistics.median(f.own for f in figures), statistics.median(f.scheduled for f in figures),
                       statistics.median(f.server for f in figures), max(f.rss for f in figures))
            for figures in samples]


def tick_figures(program, mode, sandbox):
    """Ticks a second and the longest gap between two ticks, in ms."""
    result = subprocess.run([program, mode], env=sandbox.env, capture_output=True, text=True, timeout=TICKS_TIMEOUT)
    figures = dict(line.split(" ", 1) for line in result.stdout.splitlines() if " " in line)
    if "ticks_per_second" not in figures or "longest_gap_ms" not in figures:
        raise RuntimeError(f"no tick count from {program} {mode}: {result.stderr}")
    return float(figures["ticks_per_second"]), float(figures["longest_gap_ms"])


def probe_points():
    """Screen points and colours of the first background that only a painted
    frame shows."""
    picture = Image.open(os.path.join(ASSETS, "Tavik0.jpg")).convert("RGB")
    left, top, right, bottom = CLEAR_PART
    candidates = []
    for y in range(top + 10, bottom - 10, 23):
        for x in range(left + 10, right - 10, 23):
            colour = picture.getpixel((x, y))
            patch = [picture.getpixel((x + dx, y + dy)) for dx in (-1, 0, 1) for dy in (-1, 0, 1)]
            flat = all(abs(a - b) <= FLAT_PATCH_TOLERANCE for p in patch for a, b in zip(p, colour))
            distance = min(max(colour), 255 - min(colour))
            if flat and distance >= MIN_COLOUR_DISTANCE:
                candidates.append((distance, x, y, colour))
    chosen = sorted(candidates, reverse=True)[:PROBE_POINTS]
    if len(chosen) < PROBE_POINTS:
        raise RuntimeError("the first background has too few clear, flat points to probe")
    return [f"{x + PICTURE_ORIGIN[0]},{y + PICTURE_ORIGIN[1]},{r},{g},{b}" for _, x, y, (r, g, b) in chosen]


def first_frame_and_exit(probe, points, command, sandbox, runs):
    """Medians over runs of the time to the first frame and from a key press
    to the process being gone, in milliseconds."""
    frames, exits = [], []
    for _ in range(runs):
        result = subprocess.run([probe, str(KEY_SETTLE_MS), *points, "--", *command], env=sandbox.env,
                                capture_output=True, text=True, timeout=60)
        figures = dict(line.split(" ", 1) for line in result.stdout.splitlines() if " " in line)
        if result.returncode != 0 or "key_exit_ms" not in figures:
            raise RuntimeError(f"probe of {command[0]} failed: {result.stderr.strip()}")
        frames.append(float(figures["first_frame_ms"]))
        exits.append(float(figures["key_exit_ms"]))
    return statistics.median(frames), statistics.median(exits)


def report(label, show, baseline, unit, target=None, names=("show", "baseline")):
    line = f"{label:<56} {names[0]} {show:8.2f} {unit:<4} {names[1]} {baseline:8.2f} {unit:<4}"
    if target:
        line += f" target {target}"
    print(line.rstrip(), flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build")
    parser.add_argument("--windows", type=int, default=3, help=f"{CPU_WINDOW:.0f} s windows per CPU figure")
    parser.add_argument("--runs", type=int, default=5, help="starts per first-frame and key-to-exit figure")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    korimbo = os.path.join(build, "korimbo")
    show_ticks, bare_show, probe = (os.path.join(build, "bench", name)
                                    for name in ("show_ticks", "bare_show", "frame_probe"))
    for program in (korimbo, show_ticks, bare_show, probe):
        if not os.access(program, os.X_OK):
            sys.exit(f"{program} is missing: configure {build} with -DKORIMBO_BENCH=ON and build it")

    xserver = XServer(*SCREEN)
    sandbox = Sandbox(xserver.display)
    try:
        show, show_gap = tick_figures(show_ticks, "/s", sandbox)
        bare, bare_gap = tick_figures(show_ticks, "--timer", sandbox)
        report("ticks per second at the motion timer", show, bare, "/s", TARGET_TICKS)
        report("longest gap between two ticks", show_gap, bare_gap, "ms")

        show, bare, root, floor, server_floor = alternating(
            [[korimbo, "/s"], [bare_show], [korimbo, "--root"], [bare_show, "--repaint"], [bare_show, "--server-copy"]],
            sandbox, xserver, args.windows)
        window_note = f"median of {args.windows} alternating {CPU_WINDOW:.0f} s windows"
        report(f"CPU of the process, % of a core ({window_note})", show.own, bare.own, "%", f"<= {TARGET_CPU} %")
        report("  the same from the scheduler's count (schedstat)", show.scheduled, bare.scheduled, "%")
        report("  beside a bare app repainting a satellite box a tick", show.own, floor.own, "%")
        report("  beside a bare app the X server copies such a box for", show.own, server_floor.own, "%")
        report(f"CPU of the X server meanwhile ({window_note})", show.server, bare.server, "%")
        report("  beside a bare app repainting a satellite box a tick", show.server, floor.server, "%")
        report("  beside a bare app the X server copies such a box for", show.server, server_floor.server, "%")
        report("peak RSS (VmHWM)", show.rss, bare.rss, "MiB")

        points = probe_points()
        show_frame, show_exit = first_frame_and_exit(probe, points, [korimbo, "/s"], sandbox, args.runs)
        bare_frame, bare_exit = first_frame_and_exit(probe, points, [bare_show], sandbox, args.runs)
        report(f"start to first painted frame (median of {args.runs})", show_frame, bare_frame, "ms",
               f"<= {TARGET_FIRST_FRAME_MS} ms")
        report(f"key press to process gone (median of {args.runs})", show_exit, bare_exit, "ms",
               f"<= {TARGET_KEY_EXIT_MS} ms")

        hosted = ("--root", "/s")
        report("CPU of the process in a host's full-screen window", root.own, show.own, "%", names=hosted)
        report("  the same from the scheduler's count (schedstat)", root.scheduled, show.scheduled, "%", names=hosted)
        report("  beside the bare timer", root.own, bare.own, "%", names=("--root", "baseline"))
        report("  the same from the scheduler's count (schedstat)", root.scheduled, bare.scheduled, "%",
               names=("--root", "baseline"))
        report("CPU of the X server meanwhile", root.server, show.server, "%", names=hosted)
        report("peak RSS (VmHWM)", root.rss, show.rss, "MiB", names=hosted)
    finally:
        sandbox.close()
        xserver.close()

    pane_server = XServer(*PANE)
    pane_sandbox = Sandbox(pane_server.display)
    try:
        pane, pane_bare, pane_floor = alternating([[korimbo, "--root"], [bare_show], [bare_show, "--server-copy"]],
                                                  pane_sandbox, pane_server, args.windows)
        names = ("pane", "/s")
        report(f"CPU of the process scaled into a {PANE[0]}x{PANE[1]} pane", pane.own, show.own, "%", names=names)
        report("  the same from the scheduler's count (schedstat)", pane.scheduled, show.scheduled, "%", names=names)
        report("  beside the bare timer on that screen", pane.own, pane_bare.own, "%", names=("pane", "baseline"))
        report("  the same from the scheduler's count (schedstat)", pane.scheduled, pane_bare.scheduled, "%",
               names=("pane", "baseline"))
        report("  beside a bare app the X server copies such a box for", pane.own, pane_floor.own, "%",
               names=("pane", "baseline"))
        report("CPU of the X server meanwhile", pane.server, show.server, "%", names=names)
        report("peak RSS (VmHWM)", pane.rss, show.rss, "MiB", names=names)
    finally:
        pane_sandbox.close()
        pane_server.close()


if __name__ == "__main__":
    main()
