#!/usr/bin/python3
"""What the music costs the show: processor use (the scheduler's count) and
peak memory of `korimbo /s` with the music off, on with a sound device and
on with none, beside a bare Qt window with a 64 Hz timer showing the
picture, all four measured in one alternation of windows so that a slow
spell of the machine falls on all alike, on a 1024x768 and a 3840x2160
screen; the time to the first frame and from a key to the process being
gone, music off and on; then what rendering the tune costs, once.

The sound device is the null sink of a PulseAudio server of our own
(tests/linux/e2e/sound.py), which plays in real time into nothing; without
Debian's pulseaudio package that column is left out. "No sound device" is a
PULSE_SERVER that leads nowhere on a machine without a sound card.

Usage: /usr/bin/python3 bench/music_bench.py BUILD_DIR [--windows N] [--runs N]
BUILD_DIR is a Release build configured with -DKORIMBO_BENCH=ON."""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "linux", "e2e"))
from harness import XServer  # noqa: E402 - the tests' own private X server, found through the path above
from show_bench import (CPU_WINDOW, START_SETTLE, first_frame_and_exit, probe_points,  # noqa: E402 - beside this file
                        steady_state)
import sound  # noqa: E402 - found through the path above

SCREENS = [(1024, 768), (3840, 2160)]
SOUNDFONT = "/usr/share/sounds/sf2/default-GM.sf2"
NOWHERE = "unix:/nonexistent/korimbo-bench-no-sound"
RENDERER = "korimbo-render-tune"


class Variant:
    """A way to run: a label, a command and the environment (the music
    setting in a configuration of its own, the way to the sound server)."""

    def __init__(self, label, command, display, music=None, pulse_server=NOWHERE):
        self.label = label
        self.command = command
        self.home = tempfile.mkdtemp(prefix="korimbo-music-bench-")
        config, runtime = os.path.join(self.home, "config"), os.path.join(self.home, "runtime")
        os.makedirs(config)
        os.makedirs(runtime, mode=0o700)
        if music is not None:
            with open(os.path.join(config, "korimbo.ini"), "w") as ini:
                ini.write(f"[Korimbo Screensaver\\Options]\nMusic={music}\n")
        self.env = dict(os.environ, DISPLAY=display, XDG_CONFIG_HOME=config, XDG_RUNTIME_DIR=runtime,
                        HOME=self.home, PULSE_SERVER=pulse_server)
        self.env.pop("QT_QPA_PLATFORM", None)

    def close(self):
        shutil.rmtree(self.home, ignore_errors=True)


def load():
    return " ".join(f"{value:.2f}" for value in os.getloadavg())


def measure(screen, build, sink, windows):
    xserver = XServer(*screen)
    korimbo = [os.path.join(build, "korimbo"), "/s"]
    variants = [Variant("bare window", [os.path.join(build, "bench", "bare_show")], xserver.display),
                Variant("music off", korimbo, xserver.display, music=0)]
    if sink:
        variants.append(Variant("music on, device", korimbo, xserver.display, music=1, pulse_server=sink.server))
    variants.append(Variant("music on, no device", korimbo, xserver.display, music=1))
    before = load()
    try:
        samples = {variant.label: [] for variant in variants}
        for _ in range(windows):
            for variant in variants:
                samples[variant.label].append(steady_state(variant.command, variant, xserver, 1))
    finally:
        for variant in variants:
            variant.close()
        xserver.close()
    figures = {label: (statistics.median(f.scheduled for f in got), max(f.rss for f in got))
               for label, got in samples.items()}
    print(f"{screen[0]}x{screen[1]}: medians of {windows} alternating {CPU_WINDOW:.0f} s windows, each after "
          f"{START_SETTLE:.0f} s; load {before} before, {load()} after", flush=True)
    off_cpu, off_rss = figures["music off"]
    bare_cpu, bare_rss = figures["bare window"]
    for label, (cpu, rss) in figures.items():
        print(f"  {label:<22} CPU {cpu:6.2f} % of a core ({cpu - off_cpu:+6.2f} beside music off, "
              f"{cpu - bare_cpu:+6.2f} beside the bare window)   peak RSS {rss:6.1f} MiB "
              f"({rss - off_rss:+5.1f} beside music off, {rss - bare_rss:+5.1f} beside the bare window)", flush=True)


def start_and_exit(build, sink, runs):
    """Medians of the time to the first frame and from a key to the process
    being gone, on the screen that bench/show_bench.py probes."""
    xserver = XServer(*SCREENS[0])
    korimbo = [os.path.join(build, "korimbo"), "/s"]
    variants = [Variant("music off", korimbo, xserver.display, music=0)]
    if sink:
        variants.append(Variant("music on, device", korimbo, xserver.display, music=1, pulse_server=sink.server))
    variants.append(Variant("music on, no device", korimbo, xserver.display, music=1))
    try:
        points = probe_points()
        print(f"{SCREENS[0][0]}x{SCREENS[0][1]}: medians of {runs} starts; load {load()}", flush=True)
        for variant in variants:
            frame, exit_ms = first_frame_and_exit(os.path.join(build, "bench", "frame_probe"), points, variant.command,
                                                  variant, runs)
            print(f"  {variant.label:<22} start to first frame {frame:7.1f} ms   key to process gone {exit_ms:6.1f} ms",
                  flush=True)
    finally:
        for variant in variants:
            variant.close()
        xserver.close()


def render_once(build, tune):
    """Processor time and peak memory of one render of the tune, a process of
    its own that is gone once the tune is rendered."""
    renderer = os.path.join(build, RENDERER)
    if not os.access(renderer, os.X_OK):
        print("render: none in this build (the show synthesizes the tune as it plays)")
        return
    with open(os.devnull, "wb") as nothing:
        process = subprocess.Popen([renderer, SOUNDFONT, tune], stdout=nothing)
        _, status, usage = os.wait4(process.pid, 0)
    if status != 0:
        sys.exit(f"{renderer} failed with status {status}")
    print(f"render of {os.path.basename(tune)}, once a show: {usage.ru_utime + usage.ru_stime:.2f} s of processor "
          f"time at the lowest priority, peak RSS {usage.ru_maxrss / 1024:.1f} MiB in a process of its own")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build")
    parser.add_argument("--windows", type=int, default=3, help=f"{CPU_WINDOW:.0f} s windows per figure")
    parser.add_argument("--runs", type=int, default=5, help="starts per first-frame and key-to-exit figure")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    for program in (os.path.join(build, "korimbo"), *(os.path.join(build, "bench", name)
                                                       for name in ("bare_show", "frame_probe"))):
        if not os.access(program, os.X_OK):
            sys.exit(f"{program} is missing: configure {build} with -DKORIMBO_BENCH=ON and build it")
    sink = sound.NullSink() if sound.PULSEAUDIO else None
    if not sink:
        print("no pulseaudio here: the column with a sound device is left out")
    try:
        for screen in SCREENS:
            measure(screen, build, sink, args.windows)
        start_and_exit(build, sink, args.runs)
    finally:
        if sink:
            sink.close()
    render_once(build, os.path.join(build, "Korimbo.mid"))


if __name__ == "__main__":
    main()
