#!/usr/bin/env python3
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

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
import preflight  # noqa: E402

preflight.start(__file__, __doc__, modules=("numpy",))

import numpy as np  # noqa: E402

sys.path.insert(0, str(Path(__file__).resolve().parent))

import effects  # noqa: E402
import music  # noqa: E402
from synth import normalise_peak, soft_limit, write_wav  # noqa: E402

# name: (builder, seed, peak in dBFS, drive in dB). Drive pushes a sound's loudest moments into
# a soft limiter, so that short transients do not decide how loud the whole sound is.
#
# The game plays every channel at full volume and adds them up, so these levels are the mix.
# Each source leaves headroom: along a route a pill lands every few ticks, two in one tick at
# times (the same sound started together adds up in phase), and a shot every 12 ticks rings
# into the next two, so the loudest moments are those piles, not one sound. The levels put the
# route at about -18 LUFS with its piles below the mix's limiter, which is left for the rare
# moment beyond them. The bed, the music and the running loop, lies well below the one-shots:
# the loudest 100 ms of a shot stand about 7 dB, of a pill about 6 dB, of the other effects 9 to
# 14 dB above the music and the loop together. The helicopter is played at a tenth of full volume
# until the finishing box comes on, and then at full volume, a little above the music.
EFFECTS = {
    "coin": (effects.coin, 11, -17.0, 0),
    "click": (effects.click, 12, -14.0, 0),
    "gun": (effects.gun, 13, -16.5, 0),
    "die": (effects.die, 14, -13.5, 0),
    "hurt": (effects.hurt, 15, -12.5, 3),
    "menu": (effects.menu, 16, -13.5, 0),
    "running": (effects.running, 17, -20.5, 6),
    "boom": (effects.boom, 18, -9.5, 5),
    "ennemiedie": (effects.ennemiedie, 19, -13.0, 0),
    "heli": (effects.heli, 20, -16.0, 6),
}

MUSIC_SEED = 21
MUSIC_RMS_DB = -31.0
MUSIC_CEILING_DB = -19.0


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
