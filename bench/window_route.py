#!/usr/bin/env python3
"""The mix and the clock as a player meets them: plays a level's route in the game's window.

  bench/window_route.py [--keep DIR] [--alone SOUND] BUILD_DIR [LEVEL ...]
                                                          (levels 1 and 16 by default)

Each level is played on a fresh data folder with every level open, from the launch through the
loading card, the title and the grid, then along tests/routes/levelN.txt. The window is real
(on DISPLAY, or on a virtual display of its own when DISPLAY is unset); SDL's disk audio driver
writes the mix as it is heard, in real time, in the sample format the game opened its device in
(16-bit or 32-bit float; tick_gate.c logs it). Input goes in through XTest (xdotool): the jump
finger is the left button held in the lower right, the gun finger the X key. Each input waits
for the game's own tick, counted by tick_gate.c, which holds the game at that tick until SDL's
queue holds the input; the mix is held with it. Needs Xvfb (unless DISPLAY is set), xdotool, a C
compiler and libebur128 (tools/install-deps --with-window-tests installs them).

The recording is placed on the mixer's own count of frames, which tick_gate.c logs with each
sound it starts, so a sound's window begins at the frame where the mix has it; what the mix
played on while the game's clock was held back is cut out. It prints, for the run and for the
route alone (from the start box's boom to the end), as measured by the BS.1770 / R128 meter of
libebur128 (loudness.c): the samples at full scale, the integrated loudness, the true and the
sample peak; the limiter's own count of frames it turned down by more than 1 dB, and its deepest
cut; how far the first RISE_WINDOW_S of each kind of sound started along the route rises over the
mix just before it, apart for those with earlier sounds in that window; the loading card's
length in real time; and the run's game time against real time. With --keep, each run's two
recordings (32-bit float or 16-bit stereo as the device opened) and what the game logged (logN)
are kept in DIR: mixN-played.raw is the mix as the device played it, with the silence the driver
writes before it is first unpaused and every frame in order, the stretches mixed while the
game's clock was held back included; mixN-cut.raw is the one measured, with those stretches cut
out so that it keeps to the game's clock, and each cut is a step that the game never played.
With --alone SOUND (a file name, boom.wav), every other sound and the music are played silent,
and each play of SOUND is checked in the recording against its file: where it begins, its
samples and its loudness.
"""
import argparse
import array
import functools
import os
import re
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import wave
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent
RATE = 44100
# SDL's sample formats that the disk file may hold: array type, full scale, and the test for
# a sample at full scale (a 16-bit sample saturates at 32767; a float one is not clamped).
FLOAT_FORMAT = 0x8120
FORMATS = {
    0x8010: ("h", 32767, lambda s: s >= 32767 or s <= -32767),
    0x8120: ("f", 1.0, lambda s: s >= 1.0 or s <= -1.0),
}
TICK_S = 1 / 60
LOADING_CARD_S = 3.5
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
# The window from a sound's start that is compared with what played just before: the longest
# 'before' window, and the least one free of earlier sounds that counts as the bed alone.
RISE_WINDOW_S = 0.1
BED_WINDOW_S = 0.25
MIN_BED_S = 0.1
# Sounds that loop under the run: the bed, with the music, and never an earlier sound.
LOOPS = ("running.wav", "heli.wav")
# The mix's limiter lets a frame out this many frames after it came in: 2 ms less one, and the
# 8 frames ahead that it finds the true peak with (PeakLimiter::delay).
LIMITER_DELAY = round(RATE * 0.002) - 1 + 8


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
    # Every level open: one lock for each level file (a longer list than the game's is taken whole).
    locks = ", ".join(["false"] * len(list((ROOT / "assets" / "levels").glob("level*.json"))))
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


def play(build, level, work, gate_lib, alone):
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
    if alone:
        env["TICK_GATE_ONLY"] = alone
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
              "format": None, "waited": [], "capped": [], "held": [], "closed": None}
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
            t, steps, held, mixed, frames, reduced, deepest = words[1:8]
            events["present"].append((float(t), int(steps), float(held), int(mixed),
                                      int(frames), int(reduced), float(deepest)))
        elif words[0] in ("late", "unseen"):
            events[words[0]] += 1
        elif words[0] == "waited":
            events["waited"].append(float(words[2]) / 1000)
        elif words[0] == "capped":
            events["capped"].append((float(words[2]) / 1000, int(words[3])))
        elif words[0] == "held":
            events["held"].append(int(words[3]) - int(words[2]))
        elif words[0] == "closed":
            events["closed"] = int(words[1])
        elif words[0] == "play":
            events["play"].append((float(words[1]), int(words[2]), words[3], int(words[4])))
    return events


def stars_of(data, level):
    text = (data / "qellm_levels.json").read_text()
    stars = re.search(r'"starsOnLevel"\s*:\s*\[([^\]]*)\]', text)
    return float(stars.group(1).split(",")[level - 1]) if stars else 0


class Recording:
    """The mix as the disk driver wrote it, placed on the mixer's count of frames, less the time
    the game's clock was held back while the mix went on (the gates hold the mix as well)."""

    def __init__(self, path, events):
        self.kind, self.full_scale, _ = FORMATS[events["format"]]
        self.samples = array.array(self.kind)
        self.samples.frombytes(path.read_bytes())
        if sys.byteorder != "little":
            self.samples.byteswap()
        if events["closed"] is None:
            fail("the game did not close its sound device, so its recording cannot be placed")
        # The driver writes silence, not the mixer's buffers, until the device is first unpaused.
        self.lead = len(self.samples) // 2 - events["closed"]
        self.cuts = []
        for seconds, mixed in events["capped"]:
            end = self.lead + mixed + LIMITER_DELAY
            self.cuts.append((max(0, end - round(seconds * RATE)), end))
        self.cuts = merged(self.cuts)
        kept = array.array(self.kind)
        at = 0
        for begin, end in self.cuts:
            kept.extend(self.samples[2 * at:2 * begin])
            at = end
        kept.extend(self.samples[2 * at:])
        self.kept = kept

    def place(self, mixed):
        """Where the kept recording holds what the mixer began at frame `mixed`: the limiter
        holds the mix back by LIMITER_DELAY frames."""
        frame = self.lead + mixed + LIMITER_DELAY
        cut = 0
        for begin, end in self.cuts:
            if frame >= end:
                cut += end - begin
            elif frame > begin:
                cut += frame - begin
        return frame - cut

    def write(self, path, first=0):
        part = self.kept[2 * first:]
        if sys.byteorder != "little":
            part = array.array(self.kind, part)
            part.byteswap()
        path.write_bytes(part.tobytes())


def merged(spans):
    out = []
    for begin, end in sorted(spans):
        if out and begin <= out[-1][1]:
            out[-1] = (out[-1][0], max(out[-1][1], end))
        else:
            out.append((begin, end))
    return out


def measure(meter, path, sample_format, windows=()):
    """libebur128's figures for the file: frames, integrated LUFS, true peak in dBTP, sample
    peak in dBFS, samples at full scale; and the loudness of each (end frame, ms) window."""
    order = sorted(range(len(windows)), key=lambda i: windows[i][0])
    asked = "".join(f"{windows[i][0]} {windows[i][1]}\n" for i in order)
    told = subprocess.run([str(meter), str(path), hex(sample_format), str(RATE), "2"],
                          input=asked, capture_output=True, text=True, check=True).stdout.split("\n")
    frames, integrated, true_peak, peak, full = told[0].split()
    answers = [None] * len(windows)
    for i, value in zip(order, told[1:]):
        answers[i] = float(value)
    return (int(frames), float(integrated), float(true_peak), float(peak), int(full)), answers


def mono_samples(name):
    with wave.open(str(ROOT / "assets" / "audio" / name)) as told:
        if told.getnchannels() != 1 or told.getsampwidth() != 2 or told.getframerate() != RATE:
            fail(f"{name}: not a 16-bit mono file at {RATE} Hz")
        mono = array.array("h")
        mono.frombytes(told.readframes(told.getnframes()))
    if sys.byteorder != "little":
        mono.byteswap()
    return mono


def write_float_stereo(path, mono):
    """A mono sound as the mixer hears it: 32-bit float, full scale at 1, on both channels."""
    stereo = array.array("f", (v / 32768 for v in mono for _ in (0, 1)))
    if sys.byteorder != "little":
        stereo.byteswap()
    path.write_bytes(stereo.tobytes())


def bed_and_sounds(meter, work):
    """How far the loudest RISE_WINDOW_S of each one-shot stands above the bed, the music and
    the running loop together at the volumes the game plays them, measured from the files."""
    music, loop = mono_samples("music.wav"), mono_samples("running.wav")
    bed = array.array("i", (m + loop[i % len(loop)] for i, m in enumerate(music)))
    write_float_stereo(work / "bed.raw", bed)
    (_, bed_level, _, _, _), _ = measure(meter, work / "bed.raw", FLOAT_FORMAT)
    said = []
    for name in sorted(p.name for p in (ROOT / "assets" / "audio").glob("*.wav")):
        if name in LOOPS or name == "music.wav":
            continue
        sound = mono_samples(name)
        write_float_stereo(work / "sound.raw", sound)
        window = int(RISE_WINDOW_S * RATE)
        ends = range(min(window, len(sound)), len(sound) + 1, RATE // 100)
        _, levels = measure(meter, work / "sound.raw", FLOAT_FORMAT,
                            [(end, ms_of(min(window, end))) for end in ends])
        said.append(f"{name} {max(levels) - bed_level:+.1f}")
    print(f"the bed (the music and the running loop) at {bed_level:.1f} LUFS; the loudest "
          f"{1000 * RISE_WINDOW_S:.0f} ms of each one-shot above it, in dB: " + ", ".join(said))


@functools.lru_cache(maxsize=None)
def sound_frames(name):
    with wave.open(str(ROOT / "assets" / "audio" / name)) as told:
        return told.getnframes()


def ms_of(frames):
    return max(1, int(1000 * frames / RATE))


def rises(plays, recording, boom, sound_window):
    """For each one-shot along the route: the windows that show how far it rises over the mix
    just before it. The 'before' window ends where the sound starts and begins after the last
    earlier one-shot has ended; when less than MIN_BED_S of it is free of them, the rise is over
    the BED_WINDOW_S before it, earlier sounds and all, and counted apart."""
    windows, kinds = [], []
    ended = 0
    for _, _, name, mixed in plays:
        start = recording.place(mixed)
        free = start - ended
        if name not in LOOPS:
            ended = max(ended, start + sound_frames(name))
        if name in LOOPS or mixed < boom[3] or start < int(BED_WINDOW_S * RATE):
            continue
        clean = free >= int(MIN_BED_S * RATE)
        bed = min(free, int(BED_WINDOW_S * RATE)) if clean else int(BED_WINDOW_S * RATE)
        windows += [(start + sound_window, ms_of(sound_window)), (start, ms_of(bed))]
        kinds.append((name, clean))
    return windows, kinds


def report(level, events, pills, stars, mix, meter, work, alone=None):
    sample_format = events["format"]
    plays = events["play"]
    boom = next((p for p in plays if p[2] == "boom.wav"), None)
    if boom is None or events["audio"] is None:
        fail(f"level {level}: the run never started")
    coins = sum(1 for p in plays if p[2] == "coin.wav")
    print(f"level {level}: {coins} pills collected (the route expects {pills}), "
          f"{stars:.0f} stars saved")
    recording = Recording(mix, events)
    kept = work / f"kept{level}.raw"
    recording.write(kept)
    presents = events["present"]
    held_mixing = sum(events["held"])
    cut = sum(end - begin for begin, end in recording.cuts)
    print(f"  the recording: {len(recording.samples) // 2 / RATE:.1f} s; it starts "
          f"{recording.lead} frames before the mixer's first; {len(events['held'])} holds at the "
          f"gates, with {held_mixing} frames mixed during them; {cut / RATE:.2f} s cut where the "
          f"game's clock was held back")
    route_start = recording.place(boom[3])
    route = work / f"route{level}.raw"
    recording.write(route, route_start)
    sound_window = int(RISE_WINDOW_S * RATE)
    windows, kinds = rises(plays, recording, boom, sound_window)
    answers = []
    for what, path, asked in (("the whole run", kept, windows), ("the route", route, ())):
        (frames, integrated, true_peak, peak, full), told = measure(meter, path, sample_format,
                                                                     asked)
        answers += told
        print(f"  {what}: {frames / RATE:.1f} s, {full} samples at full scale, integrated "
              f"{integrated:.1f} LUFS, true peak {true_peak:.2f} dBTP "
              f"({true_peak - integrated:.1f} dB above the loudness), sample peak {peak:.2f} dBFS")
    first = [p for p in presents if p[3] <= boom[3]][-1]
    last = presents[-1]
    for what, since in (("the whole run", presents[0]), ("the route", first)):
        frames, reduced = last[4] - since[4], last[5] - since[5]
        if last[4] < 0:
            print("  the limiter: the game told no counts")
            break
        print(f"  the limiter along {what}: {100 * reduced / max(1, frames):.2f} % of "
              f"{frames} frames turned down by more than 1 dB; the deepest cut since the launch "
              f"{last[6]:.1f} dB (at the boom {first[6]:.1f} dB)")
    found = {}
    for (name, clean), sound, before in zip(kinds, answers[0::2], answers[1::2]):
        found.setdefault(name, {True: [], False: []})[clean].append(sound - before)
    for name, by_bed in sorted(found.items()):
        said = []
        for clean, what in ((True, "over a bed free of earlier sounds"),
                            (False, f"over the {1000 * BED_WINDOW_S:.0f} ms before it, earlier "
                                    "sounds in it")):
            values = by_bed[clean]
            if values:
                said.append(f"{len(values)} {what}: median {statistics.median(values):+.1f} dB, "
                            f"least {min(values):+.1f} dB")
        print(f"  {name}, its first {1000 * RISE_WINDOW_S:.0f} ms: " + "; ".join(said))
    if alone:
        check_alone(alone, plays, recording, kept, sample_format, meter, work)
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
    for what, times in (("inputs that SDL's queue was waited for", events["waited"]),
                        ("frames held back so that a gate's tick ends its frame",
                         [seconds for seconds, _ in events["capped"]])):
        print(f"  {what}: {len(times)}, {sum(times):.2f} s in all"
              + (f", the longest {1000 * max(times):.1f} ms" if times else ""))


def check_alone(name, plays, recording, kept, sample_format, meter, work):
    """With one sound played alone, each play of it must stand in the kept recording where the
    script places it, sample for sample as its file holds it, and measure as its file does."""
    mono = mono_samples(name)
    scale = recording.full_scale / 32768
    stereo = array.array(recording.kind, (
        (round(v * scale) if recording.kind == "h" else v * scale) for v in mono for _ in (0, 1)))
    alone = work / "alone.raw"
    alone.write_bytes(stereo.tobytes())
    window = min(len(mono), int(RISE_WINDOW_S * RATE))
    _, (in_file,) = measure(meter, alone, sample_format, [(window, ms_of(window))])
    lead_in = next(i for i, v in enumerate(mono) if v != 0)
    samples = recording.kept
    starts = [recording.place(p[3]) for p in plays if p[2] == name]
    _, heard = measure(meter, kept, sample_format, [(s + window, ms_of(window)) for s in starts])
    for start, level in zip(starts, heard):
        onset = next((i for i in range(max(0, start - 4096), len(samples) // 2)
                      if samples[2 * i] != 0), None)
        worst = max(abs(samples[2 * (start + i)] - stereo[2 * i]) for i in range(window))
        print(f"  alone: {name} at frame {start}: it begins {onset - lead_in - start:+d} frames "
              f"from there; its first {1000 * RISE_WINDOW_S:.0f} ms differ from the file by at "
              f"most {worst / recording.full_scale:.1e} of full scale, and measure "
              f"{level:.2f} LUFS against {in_file:.2f} LUFS in the file")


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
    parser = argparse.ArgumentParser(prog="bench/window_route.py", description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--keep", type=Path, metavar="DIR",
                        help="keep each run's log and its two recordings: mixN-played.raw as "
                        "played, mixN-cut.raw with the held stretches cut out (has steps)")
    parser.add_argument("--alone", metavar="SOUND", help="play only this sound, and check it")
    parser.add_argument("build", type=Path, metavar="BUILD_DIR", help="the build folder (build)")
    parser.add_argument("levels", type=int, nargs="*", metavar="LEVEL", default=[1, 16])
    options = parser.parse_args()
    keep, alone, levels = options.keep, options.alone, options.levels
    build = options.build.resolve()
    if not (build / "rooftop").is_file():
        parser.error(f"{options.build} holds no built game (rooftop)")
    work = Path(tempfile.mkdtemp())
    xvfb = None
    try:
        if not os.environ.get("DISPLAY"):
            xvfb = virtual_display(work)
        gate_lib = work / "tick_gate.so"
        subprocess.run(["cc", "-O2", "-shared", "-fPIC", "-o", str(gate_lib),
                        str(HERE / "tick_gate.c"), "-ldl"], check=True)
        meter = work / "loudness"
        subprocess.run(["cc", "-O2", "-o", str(meter), str(HERE / "loudness.c"), "-lebur128",
                        "-lm"], check=True)
        bed_and_sounds(meter, work)
        for level in levels:
            report(level, *play(build, level, work, gate_lib, alone), meter, work, alone)
            if keep:
                keep.mkdir(parents=True, exist_ok=True)
                shutil.copy(work / f"log{level}", keep / f"log{level}")
                shutil.copy(work / f"mix{level}.raw", keep / f"mix{level}-played.raw")
                shutil.copy(work / f"kept{level}.raw", keep / f"mix{level}-cut.raw")
                print(f"  kept in {keep}: mix{level}-played.raw, the mix as the device played "
                      f"it; mix{level}-cut.raw, the one measured, with the stretches mixed while "
                      f"the game's clock was held back cut out (a step at each cut); log{level}")
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
