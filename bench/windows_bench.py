#!/usr/bin/python3
"""Runs Korimbo.scr /s under Wine on a private X server and prints its
figures beside the Linux program's, each pair measured in the same run:
processor use at steady state (the program's; Wine's own server's and the
X server's meanwhile), each beside its bare baseline (a window with the
show's motion timer that only counts); time to the first painted frame;
time from a key press to the process being gone.

Usage: /usr/bin/python3 bench/windows_bench.py WINDOWS_BUILD LINUX_BUILD [--windows N] [--runs N]
WINDOWS_BUILD and LINUX_BUILD are configured with -DKORIMBO_BENCH=ON, best
as Release builds; the probe of the first frame is the Linux build's."""

import argparse
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "windows", "e2e"))
import wine  # noqa: E402 - the Windows tests' Wine desktop, found through the path above
from harness import XServer  # noqa: E402
from show_bench import (CPU_WINDOW, KEY_SETTLE_MS, START_SETTLE, Sandbox, cpu_seconds,  # noqa: E402
                        first_frame_and_exit, probe_points)

MUSIC_KEY = r"HKCU\Software\Korimbo Screensaver\Options"


def steady_state(command, env, watched, windows):
    """Median processor use, in % of one core over windows of CPU_WINDOW
    seconds, of the program and of each process in `watched` meanwhile."""
    process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        time.sleep(START_SETTLE)
        if process.poll() is not None:
            raise RuntimeError(f"{command} ended early with {process.returncode}")
        pids = [process.pid, *watched]
        figures = [[] for _ in pids]
        for _ in range(windows):
            started = time.monotonic()
            before = [cpu_seconds(pid) for pid in pids]
            time.sleep(CPU_WINDOW)
            elapsed = time.monotonic() - started
            for figure, pid, then in zip(figures, pids, before):
                figure.append(100 * (cpu_seconds(pid) - then) / elapsed)
        return [statistics.median(figure) for figure in figures]
    finally:
        process.kill()
        process.wait(timeout=30)


def report(label, left, right, names, unit):
    print(f"{label:<58} {names[0]} {left:8.2f} {unit:<3} {names[1]} {right:8.2f} {unit}".rstrip(), flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("windows_build")
    parser.add_argument("linux_build")
    parser.add_argument("--windows", type=int, default=3, help=f"{CPU_WINDOW:.0f} s windows per CPU figure")
    parser.add_argument("--runs", type=int, default=5, help="starts per first-frame and key-to-exit figure")
    args = parser.parse_args()
    windows_build = os.path.abspath(args.windows_build)
    linux_build = os.path.abspath(args.linux_build)
    scr = os.path.join(windows_build, "Korimbo.scr")
    bare_timer = os.path.join(windows_build, "bench", "bare_timer.exe")
    korimbo = os.path.join(linux_build, "korimbo")
    bare_show, probe = (os.path.join(linux_build, "bench", name) for name in ("bare_show", "frame_probe"))
    for program in (scr, bare_timer, korimbo, bare_show, probe):
        if not os.access(program, os.R_OK):
            sys.exit(f"{program} is missing: configure both builds with -DKORIMBO_BENCH=ON and build them")
    wine.BUILD = windows_build

    desktop = wine.WineDesktop()
    try:
        desktop.reg("add", MUSIC_KEY, "/v", "Music", "/d", "0", "/f")
        watched = [desktop.server.pid, desktop.xserver.process.pid]
        note = f"median of {args.windows} x {CPU_WINDOW:.0f} s"
        wine_show = steady_state(["wine", scr, "/s"], desktop.env(), watched, args.windows)
        wine_bare = steady_state(["wine", bare_timer], desktop.env(), watched, args.windows)
        points = probe_points()
        wine_frame, wine_exit = first_frame_and_exit(probe, points, ["wine", scr, "/s"],
                                                     argparse.Namespace(env=desktop.env()), args.runs)
    finally:
        desktop.close()

    xserver = XServer(1024, 768)
    sandbox = Sandbox(xserver.display)
    try:
        linux_show = steady_state([korimbo, "/s"], sandbox.env, [xserver.process.pid], args.windows)
        linux_bare = steady_state([bare_show], sandbox.env, [xserver.process.pid], args.windows)
        linux_frame, linux_exit = first_frame_and_exit(probe, points, [korimbo, "/s"], sandbox, args.runs)
    finally:
        sandbox.close()
        xserver.close()

    names = ("wine", "linux")
    report(f"CPU of the show's process, % of a core ({note})", wine_show[0], linux_show[0], names, "%")
    report("CPU of its bare timer baseline", wine_bare[0], linux_bare[0], names, "%")
    report("CPU of the X server meanwhile (show)", wine_show[2], linux_show[1], names, "%")
    report("CPU of the X server meanwhile (baseline)", wine_bare[2], linux_bare[1], names, "%")
    print(f"{'CPU of the wineserver meanwhile (show / baseline)':<58} show {wine_show[1]:8.2f} %   "
          f"baseline {wine_bare[1]:8.2f} %", flush=True)
    report(f"start to first painted frame (median of {args.runs})", wine_frame, linux_frame, names, "ms")
    report(f"key press to process gone (median of {args.runs})", wine_exit, linux_exit, names, "ms")


if __name__ == "__main__":
    main()
