#!/usr/bin/env python3
"""The mix and the clock as a player meets them: plays a level's route in the game's window.

  bench/window_route.py [--keep DIR] BUILD_DIR [LEVEL ...]    (levels 1 and 16 by default)

Each level is played on a fresh data folder with every level open, from the launch through the
loading card, the title and the grid, then along tests/routes/levelN.txt. The window is real
(on DISPLAY, or on a virtual display of its own when DISPLAY is unset); SDL's disk audio driver
writes the mix as it is heard, in real time, in the sample format the game opened its device in
(16-bit or 32-bit float; tick_gate.c logs it). Input goes in through XTest (xdotool): the jump
finger is the left button held in the lower right, the gun finger the X key. Each input waits
for the game's own tick, counted by tick_gate.c, which holds the game at that tick until SDL's
queue holds the input. Needs Xvfb (unless DISPLAY is set), xdotool and a C compiler.

It prints, for the run and for the route alone (from the start box's boom to the end): the share
of samples at full scale, the peak and the loudness (RMS) of the mix; how far each kind of sound
started along the route rises above what played just before it; the loading card's length in
real time; and the run's game time against real time. With --keep, the mix of each run
(mixN.raw) and what the game logged (logN) are kept in DIR.
"""
import array
import math
import os
import re
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent
RATE = 44100
# SDL's sample formats that the disk file may hold: array type, full scale, and the test for
# a sample at full scale (a 16-bit sample saturates at 32767; a float one is not clamped).
FORMATS = {
    0x8010: ("h", 32767, lambda s: s >= 32767 or s <= -32767),
    0x8120: ("f", 1.0, lambda s: s >= 1.0 or s <= -1.0),
}
TICK_S = 1 / 60
LOADING_CARD_S = 3.5
LEVELS = 18
PER_PAGE = 6  # a page of the grid: three tiles a row, two rows
# Where the title's buttons and the grid's tiles are, in window pixels at 960 x 640.
CLOSE_OTHER_GAMES = (830, 70)
PLAY = (480, 500)
FIRST_TILE = (310, 270)
TILE_PITCH = (170, 150)
JUMP = (860, 500)
# How long the menus take to come on and settle, generously.
TITLE_SETTLES_S = 2.5
OVERLAY_GOES_S = 1.5
GRID_SETTLES_S = 2.5
START_WITHIN_S = 30
FINISH_PLAYS_S = 6
# The window around a sound's start that is compared with what played just before.
RISE_WINDOW_S = 0.08
BED_WINDOW_S = 0.25


def fail(message):
    sys.exit(f"window_route: {message}")


def route_inputs(level):
    """The route's input as {tick after the start: [finger events]}, and the pills it expects."""
    lines = (ROOT / "tests" / "routes" / f"level{level}.txt").read_text().splitlines()
    tick, inputs, pills, started = 0, {}, None, False
    for raw in lines:
        words = raw.split("#", 1)[0].split()
        if not words:
            continue
        if words[:2] == ["until", "run.started"]:
            started = True
        elif not started:
            continue
        elif words[0] == "tick":
            tick += int(words[1])
        elif words[0] in ("down", "up"):
            inputs.setdefault(tick, []).append((words[0], words[1]))
        elif words[:2] == ["expect", "run.pills"]:
            pills = int(words[2])
    return inputs, pills


def xdotool_args(events, window):
    args = []
    for kind, finger in events:
        if finger == "1" and kind == "down":
            args += ["mousemove", "--window", window, *map(str, JUMP), "mousedown", "1"]
        elif finger == "1":
            args += ["mouseup", "1"]
        else:
            args += ["keydown" if kind == "down" else "keyup", "x"]
    return args


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True, stdout=subprocess.DEVNULL)


def tile_of(level):
    index = (level - 1) % PER_PAGE
    return (FIRST_TILE[0] + TILE_PITCH[0] * (index % 3), FIRST_TILE[1] + TILE_PITCH[1] * (index // 3))


def open_data(folder, level):
    page = (level - 1) // PER_PAGE + 1
    locks = ", ".join(["false"] * LEVELS)
    (folder / "qellm_levels.json").write_text(f'{{"currentPage": {page}, "locked": [{locks}]}}')


def wait_for_line(log, pattern, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if log.exists():
            found = re.search(pattern, log.read_text(), re.M)
            if found:
                return found
        time.sleep(0.05)
    fail(f"the game never logged {pattern!r}")


def play(build, level, work, gate_lib):
    inputs, pills = route_inputs(level)
    data = work / f"data{level}"
    data.mkdir()
    open_data(data, level)
    log, mix = work / f"log{level}", work / f"mix{level}.raw"
    to_game, from_game = work / f"in{level}", work / f"out{level}"
    os.mkfifo(to_game)
    os.mkfifo(from_game)
    # Opened both ways, neither end waits for the other to be opened.
    reply = os.open(to_game, os.O_RDWR)
    notice = os.open(from_game, os.O_RDWR)
    env = dict(os.environ, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=str(mix),
               LD_PRELOAD=str(gate_lib), TICK_GATE_LOG=str(log), TICK_GATE_OUT=str(from_game),
               TICK_GATE_IN=str(to_game))
    env.pop("SDL_VIDEODRIVER", None)
    game = subprocess.Popen([str(build / "rooftop"), "--data", str(data)], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window = subprocess.run(["xdotool", "search", "--sync", "--pid", str(game.pid)],
                                check=True, capture_output=True, text=True).stdout.split()[0]
        wait_for_line(log, r"^step ", 10)
        time.sleep(TITLE_SETTLES_S)
        for where, settle in ((CLOSE_OTHER_GAMES, OVERLAY_GOES_S), (PLAY, GRID_SETTLES_S),
                              (tile_of(level), 0)):
            xdotool("mousemove", "--window", window, *map(str, where), "click", "1")
            time.sleep(settle)
        gates = sorted(inputs) + [-1]
        for i, tick in enumerate(gates[:-1]):
            ready, _, _ = select.select([notice], [], [], START_WITHIN_S if i == 0 else 10)
            if not ready:
                fail(f"level {level}: the game did not reach tick {tick} of the route")
            os.read(notice, 32)
            xdotool(*xdotool_args(inputs[tick], window))
            os.write(reply, f"{gates[i + 1]} {len(inputs[tick])}\n".encode())
        time.sleep(FINISH_PLAYS_S)
    finally:
        game.terminate()
        game.wait()
        os.close(reply)
        os.close(notice)
    return read_log(log), pills, stars_of(data, level), mix


def read_log(log):
    events = {"present": [], "play": [], "audio": None, "step": None, "late": 0, "unseen": 0,
              "format": None, "waited": [], "capped": []}
    for line in log.read_text().splitlines():
        words = line.split()
        if words[0] in ("audio", "step"):
            events[words[0]] = float(words[1])
            if words[0] == "audio":
                rate, events["format"], channels = map(int, words[2:5])
                if rate != RATE or channels != 2 or events["format"] not in FORMATS:
                    fail(f"the sound device opened as {rate} Hz, format {events['format']:#x}, "
                         f"{channels} channels: not a format this script reads")
        elif words[0] == "present":
            events["present"].append((float(words[1]), int(words[2]), float(words[3])))
        elif words[0] in ("late", "unseen"):
            events[words[0]] += 1
        elif words[0] in ("waited", "capped"):
            events[words[0]].append(float(words[2]) / 1000)
        elif words[0] == "play":
            events["play"].append((float(words[1]), int(words[2]), words[3]))
    return events


def stars_of(data, level):
    text = (data / "qellm_levels.json").read_text()
    stars = re.search(r'"starsOnLevel"\s*:\s*\[([^\]]*)\]', text)
    return float(stars.group(1).split(",")[level - 1]) if stars else 0


def db(value, full_scale):
    return 20 * math.log10(value / full_scale) if value > 0 else -math.inf


def loudness(samples, sample_format):
    """The share of samples at full scale, the peak and the RMS, in dBFS."""
    if not samples:
        return 0.0, -math.inf, -math.inf
    _, full_scale, at_full_scale = FORMATS[sample_format]
    full = sum(1 for s in samples if at_full_scale(s))
    peak = max(max(samples), -min(samples))
    rms = math.sqrt(sum(s * s for s in samples) / len(samples))
    return full / len(samples), db(peak, full_scale), db(rms, full_scale)


def rms_db(samples, full_scale):
    if not samples:
        return -math.inf
    return db(math.sqrt(sum(s * s for s in samples) / len(samples)), full_scale)


def report(level, events, pills, stars, mix):
    sample_format = events["format"]
    kind, full_scale, _ = FORMATS[sample_format]
    samples = array.array(kind)
    samples.frombytes(mix.read_bytes())
    if sys.byteorder != "little":
        samples.byteswap()
    plays = events["play"]
    boom = next((p for p in plays if p[2] == "boom.wav"), None)
    if boom is None or events["audio"] is None:
        fail(f"level {level}: the run never started")
    at = lambda t: 2 * max(0, int((t - events["audio"]) * RATE))  # noqa: E731
    coins = sum(1 for p in plays if p[2] == "coin.wav")
    print(f"level {level}: {coins} pills collected (the route expects {pills}), "
          f"{stars:.0f} stars saved")
    for what, part in (("the whole run", samples), ("the route", samples[at(boom[0]):])):
        share, peak, rms = loudness(part, sample_format)
        print(f"  {what}: {len(part) // 2 / RATE:.1f} s, {100 * share:.3f} % of samples at full "
              f"scale, peak {peak:.2f} dBFS, RMS {rms:.1f} dBFS")
    rises = {}
    for t, _, name in plays:
        start = at(t)
        bed = samples[max(0, start - 2 * int(BED_WINDOW_S * RATE)):start]
        sound = samples[start:start + 2 * int(RISE_WINDOW_S * RATE)]
        if t >= boom[0] and bed and sound:
            rises.setdefault(name, []).append(rms_db(sound, full_scale) - rms_db(bed, full_scale))
    for name, values in sorted(rises.items()):
        print(f"  {name}: played {len(values)} times, median {statistics.median(values):+.1f} dB "
              f"over the {1000 * BED_WINDOW_S:.0f} ms before it")
    presents = events["present"]
    if events["step"] is not None and presents:
        card = events["step"] - presents[0][0]
        print(f"  the loading card: {1000 * card:.0f} ms of real time "
              f"(it asks for {1000 * LOADING_CARD_S:.0f} ms of game time)")
    # From the frame before the boom to the first frame of the last tick the run played.
    first = [p for p in presents if p[1] < boom[1] + 1][-1]
    most = max(p[1] for p in presents)
    last = next(p for p in presents if p[1] == most)
    ticks = last[1] - first[1]
    wall = last[0] - first[0] - (last[2] - first[2])
    intervals = [b[0] - a[0] for a, b in zip(presents, presents[1:])]
    print(f"  the run: {ticks} ticks ({ticks * TICK_S:.2f} s of game time) in {wall:.2f} s of "
          f"real time (less the {last[2] - first[2]:.2f} s held at the gates): game time "
          f"{100 * (ticks * TICK_S / wall - 1):+.2f} %; the median frame "
          f"{1000 * statistics.median(intervals):.2f} ms; inputs late by a tick: {events['late']}, "
          f"not seen by SDL within a second: {events['unseen']}")
    for what, told in (("inputs that SDL's queue was waited for", "waited"),
                       ("frames held back so that a gate's tick ends its frame", "capped")):
        times = events[told]
        print(f"  {what}: {len(times)}, {sum(times):.2f} s in all"
              + (f", the longest {1000 * max(times):.1f} ms" if times else ""))


def virtual_display(work):
    display_file = work / "display"
    with open(display_file, "w") as told:
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(told.fileno()), "-screen", "0",
                                 "1280x800x24", "-nolisten", "tcp"], pass_fds=(told.fileno(),),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        number = display_file.read_text().strip()
        if number:
            os.environ["DISPLAY"] = ":" + number
            return xvfb
        time.sleep(0.05)
    xvfb.kill()
    fail("the virtual display did not start")


def main():
    args = sys.argv[1:]
    keep = None
    if args[:1] == ["--keep"] and len(args) > 1:
        keep, args = Path(args[1]), args[2:]
    if not args:
        sys.exit(__doc__)
    build = Path(args[0]).resolve()
    levels = [int(a) for a in args[1:]] or [1, 16]
    work = Path(tempfile.mkdtemp())
    xvfb = None
    try:
        if not os.environ.get("DISPLAY"):
            xvfb = virtual_display(work)
        gate_lib = work / "tick_gate.so"
        subprocess.run(["cc", "-O2", "-shared", "-fPIC", "-o", str(gate_lib),
                        str(HERE / "tick_gate.c"), "-ldl"], check=True)
        for level in levels:
            report(level, *play(build, level, work, gate_lib))
            if keep:
                keep.mkdir(parents=True, exist_ok=True)
                for name in (f"log{level}", f"mix{level}.raw"):
                    shutil.copy(work / name, keep / name)
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
