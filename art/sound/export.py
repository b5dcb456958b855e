"""Writes every sound of the game into <assets>/audio/ as 16-bit mono WAV at 44100 Hz.

Nothing is recorded: each effect is built from oscillators, filtered noise and envelopes
(effects.py), and the music is rendered from a written score (music.py) with the same
toolkit (synth.py). Each sound has its own fixed seed, so an export is byte-identical to the
last. Loops (running, heli, music) are rendered onto a ring: whatever rings past the end is
folded back into the start, so the last sample leads straight into the first.

Usage: export.py ASSETS_DIR
"""
import sys
from pathlib import Path

import numpy as np

sys.path.insert(0, str(Path(__file__).resolve().parent))

import effects  # noqa: E402
import music  # noqa: E402
from synth import normalise_peak, soft_limit, write_wav  # noqa: E402

# name: (builder, seed, peak in dBFS, drive in dB). Effects peak near the top; steady loops
# stay lower so that they sit behind the one-shots. Drive pushes a sound's loudest moments
# into a soft limiter, so that short transients do not decide how loud the whole sound is.
# The game plays every channel at full volume and adds them up: each peak leaves 1 dB more room
# than a sound heard alone would need, the same for all, so that the one-shots stand as far
# above the loops and the music as they were made to. What is left over at the loudest moments,
# runs of pills and shots that overlap, is caught by the mix's limiter.
EFFECTS = {
    "coin": (effects.coin, 11, -3.0, 0),
    "click": (effects.click, 12, -4.0, 0),
    "gun": (effects.gun, 13, -3.5, 0),
    "die": (effects.die, 14, -3.5, 0),
    "hurt": (effects.hurt, 15, -2.5, 3),
    "menu": (effects.menu, 16, -3.5, 0),
    "running": (effects.running, 17, -5.5, 6),
    "boom": (effects.boom, 18, -2.5, 5),
    "ennemiedie": (effects.ennemiedie, 19, -3.0, 0),
    "heli": (effects.heli, 20, -4.0, 6),
}

MUSIC_SEED = 21
MUSIC_RMS_DB = -16.0
MUSIC_CEILING_DB = -4.0


def export_music(folder):
    mix = music.render(np.random.default_rng(MUSIC_SEED))
    mix *= 10 ** (MUSIC_RMS_DB / 20) / np.sqrt(np.mean(mix ** 2))
    mix = soft_limit(mix, 10 ** (MUSIC_CEILING_DB / 20))
    write_wav(folder / "music.wav", mix)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: export.py ASSETS_DIR")
    folder = Path(sys.argv[1]) / "audio"
    folder.mkdir(parents=True, exist_ok=True)
    for name, (build, seed, peak_db, drive_db) in EFFECTS.items():
        sound = build(np.random.default_rng(seed))
        if drive_db:
            sound = soft_limit(normalise_peak(sound, drive_db), 1.0)
        write_wav(folder / f"{name}.wav", normalise_peak(sound, peak_db))
    export_music(folder)


if __name__ == "__main__":
    main()
