"""The rooftop tune: 24 bars in C major at 140 beats a minute, in three sections.

A  (bars 1-8)   the bouncing theme over an octave-jumping bass and off-beat chord stabs;
B  (bars 9-16)  a smoother answer over held chords, four-on-the-floor and a walking bass;
A' (bars 17-24) the theme again with a harmony voice and open hats, turning back to A.

The piece is rendered onto a ring of exactly 24 bars (a beat is a whole number of samples),
so notes and reverb that ring past the last bar land in the first and the loop has no seam.
"""

# A module of export.py, not a program: run by mistake, it says so in one line instead of
# failing on what it imports.
if __name__ == "__main__":
    raise SystemExit("art/sound/music.py is a module of art/sound/export.py; run that instead")

import numpy as np

from synth import (RATE, additive, bandpass, convolve, decay, envelope, highpass, lowpass,
                   midi_freq, noise, note_number, phase_of, place, pulse_amps, reverb_ir,
                   saw_amps, seconds, soft_limit, spectral)

BEAT = 18900  # samples: 140 beats a minute at 44100 Hz
BARS = 24

CHORDS = {
    "C": (0, [0, 4, 7]), "Am": (9, [9, 0, 4]), "F": (5, [5, 9, 0]), "G": (7, [7, 11, 2]),
    "G7": (7, [7, 11, 2, 5]), "Dm": (2, [2, 5, 9]), "Em": (4, [4, 7, 11]),
    "E7": (4, [4, 8, 11, 2]), "A7": (9, [9, 1, 4, 7]),
}

# One entry per bar: a chord for the whole bar, or two separated by a space (two beats each).
HARMONY = {
    "A": ["C", "Am", "F", "G", "C", "Am", "Dm G", "C"],
    "B": ["F", "G", "Em", "A7", "Dm", "G", "Em Am", "Dm G7"],
    "A'": ["C", "Am", "F", "G", "C", "E7", "F G", "C G7"],
}

# Notes as NAME/beats, 'r' a rest; each bar adds up to four beats.
THEME_START = """
E5/.5 G5/.5 C6/.5 r/.5 G5/.5 E5/.5 G5/1 | A5/1.5 G5/.5 E5/1 C5/1 |
F5/.5 A5/.5 C6/.5 r/.5 A5/.5 F5/.5 A5/1 | G5/1.5 F5/.5 D5/1 B4/1 |
"""
MELODY = {
    "A": THEME_START + """
E5/.5 G5/.5 C6/1 D6/.5 C6/.5 B5/.5 A5/.5 | C6/1 A5/1 E5/1.5 D5/.5 |
F5/1 A5/.5 G5/.5 F5/.5 E5/.5 D5/1 | C5/1.5 r/.5 r/1 E5/.5 G5/.5 |
""",
    "B": """
A5/1.5 G5/.5 F5/1 C5/1 | B4/1.5 D5/.5 G5/1 F5/1 | E5/1.5 G5/.5 B5/1 A5/.5 G5/.5 |
A5/1.5 G5/.5 E5/1 C#5/1 | D5/1.5 F5/.5 A5/1 D6/1 | B5/1.5 A5/.5 G5/1 D5/1 |
E5/1 G5/1 A5/1 C6/1 | D6/1 C6/.5 B5/.5 A5/.5 G5/.5 F5/.5 D5/.5 |
""",
    "A'": THEME_START + """
E5/.5 G5/.5 C6/1 D6/.5 E6/.5 D6/.5 C6/.5 | B5/1 G#5/1 E5/1.5 D5/.5 |
C6/1 A5/.5 F5/.5 D6/1 B5/.5 G5/.5 | C6/1.5 r/.5 G4/.5 B4/.5 D5/.5 F5/.5 |
""",
}
FORM = ["A", "B", "A'"]


def parse(line):
    notes, at = [], 0.0
    for token in line.replace("|", " ").split():
        name, beats = token.split("/")
        beats = float(beats)
        if name != "r":
            notes.append((at, beats, note_number(name)))
        at += beats
    return notes, at


def chord_timeline():
    """(start beat, beats, chord name) for the whole piece."""
    out, bar = [], 0
    for section in FORM:
        for entry in HARMONY[section]:
            names = entry.split()
            for i, name in enumerate(names):
                span = 4 / len(names)
                out.append((bar * 4 + i * span, span, name))
            bar += 1
    return out


def voicing(name, low=57):
    """Close position inside one octave from `low`, so neighbouring chords move little."""
    return sorted(low + (pc - low) % 12 for pc in CHORDS[name][1])


def chord_at(timeline, beat):
    for start, span, name in timeline:
        if start <= beat < start + span:
            return name
    return timeline[-1][2]


# --- instruments: each returns the samples of one note --------------------------------------

def lead(note, dur):
    """A soft pulse wave, slightly chorused, with a vibrato that grows on long notes."""
    f0 = midi_freq(note)
    n = int((dur + 0.12) * RATE)
    t = seconds(n)
    vib = 1 + 0.006 * np.sin(2 * np.pi * 5.2 * t) * np.clip((t - 0.18) / 0.2, 0, 1)
    amps = [a / np.sqrt(1 + (k * f0 / 2600) ** 4) for k, a in enumerate(pulse_amps(18, 0.3), 1)]
    tone = sum(additive(phase_of(f0 * vib * d, n), f0 * d, amps) for d in (1.0, 1.0035))
    env = envelope(n, [(0, 0), (0.008, 1), (0.09, 0.72), (dur, 0.62), (dur + 0.09, 0)])
    return tone * env * 0.5


def bell(note, dur):
    """A mallet: quick, round, with a faint metallic overtone."""
    f0 = midi_freq(note)
    n = int(min(dur + 0.6, 1.2) * RATE)
    tone = additive(phase_of(f0, n), f0, [1.0, 0.0, 0.0, 0.12], [1, 2, 3, 3.93])
    shine = additive(phase_of(f0, n), f0, [0.1], [9.2]) * decay(n, 0.03, 0.001)
    return (tone * decay(n, 0.35, 0.002) + shine) * 0.8


def keys(note, dur):
    """An electric-piano stab: two-operator FM whose brightness fades as the note sounds."""
    f0 = midi_freq(note)
    n = int((dur + 0.25) * RATE)
    t = seconds(n)
    index = 1.3 * np.exp(-t / 0.12) + 0.25
    phase = 2 * np.pi * f0 * t
    tone = np.sin(phase + index * np.sin(phase)) + 0.15 * np.sin(4 * phase) * np.exp(-t / 0.03)
    env = decay(n, 0.45, 0.003) * np.clip((dur + 0.06 - t) / 0.06, 0, 1) ** 2
    return tone * env * 0.3


def pad(note, dur):
    """Held strings: two detuned saws, darkened, swelling in and easing out."""
    f0 = midi_freq(note)
    n = int((dur + 0.3) * RATE)
    amps = [a / np.sqrt(1 + (k * f0 / 1500) ** 4) for k, a in enumerate(saw_amps(14), 1)]
    tone = sum(additive(phase_of(np.full(n, f0 * d)), f0 * d, amps) for d in (0.997, 1.003))
    env = envelope(n, [(0, 0), (0.12, 1), (dur, 0.8), (dur + 0.3, 0)])
    return tone * env * 0.16


def bass(note, dur):
    """A round plucked bass; its upper harmonics die first, so it thumps then hums."""
    f0 = midi_freq(note)
    n = int((dur + 0.05) * RATE)
    t = seconds(n)
    amps = [np.exp(-t / (0.5 / k)) / k ** 1.2 for k in range(1, 9)]
    amps[0] = np.ones(n)
    tone = additive(phase_of(np.full(n, f0)), f0, amps)
    env = envelope(n, [(0, 0), (0.004, 1), (0.12, 0.8), (dur, 0.7), (dur + 0.05, 0)])
    return tone * env * 0.55


def kick(rng):
    n = int(0.35 * RATE)
    t = seconds(n)
    body = np.sin(2 * np.pi * np.cumsum(48 + 110 * np.exp(-t / 0.035)) / RATE) * decay(n, 0.16, 0.001)
    click = spectral(noise(rng, n), bandpass(1500, 6000)) * decay(n, 0.003, 0.0002) * 0.3
    return (body + click) * 0.6


def snare(rng, level=1.0):
    n = int(0.3 * RATE)
    t = seconds(n)
    tone = np.sin(2 * np.pi * 190 * t) * decay(n, 0.05, 0.001) * 0.5
    rattle = spectral(noise(rng, n), bandpass(1200, 7000, 3)) * decay(n, 0.09, 0.001) * 0.9
    return (tone + rattle) * 0.55 * level


def clap(rng):
    n = int(0.3 * RATE)
    env = np.zeros(n)
    for at in (0.0, 0.011, 0.022):
        env += np.roll(decay(n, 0.006, 0.0005), int(at * RATE)) * (seconds(n) >= at)
    env += np.roll(decay(n, 0.07, 0.001), int(0.03 * RATE)) * 0.6 * (seconds(n) >= 0.03)
    return spectral(noise(rng, n), bandpass(900, 5000, 3)) * env * 0.3


def hat(rng, open_=False, level=1.0):
    n = int((0.35 if open_ else 0.08) * RATE)
    body = spectral(noise(rng, n), bandpass(7000, 12000, 3))
    return body * decay(n, 0.12 if open_ else 0.018, 0.0005) * 0.15 * level


def crash(rng):
    n = int(2.0 * RATE)
    body = spectral(noise(rng, n), bandpass(4500, 11000, 2))
    return body * decay(n, 0.6, 0.001) * 0.18


# --- arrangement --------------------------------------------------------------------------

def add(buffer, beat, sound, gain=1.0):
    place(buffer, round(beat * BEAT), sound, gain, wrap=True)


def melody_parts(lead_bus, harm_bus, timeline):
    bar = 0
    for section in FORM:
        notes, total = parse(MELODY[section])
        assert total == 4 * len(HARMONY[section]), section
        for at, beats, note in notes:
            beat = bar * 4 + at
            sound_beats = beats * 0.55 if beats <= 0.5 else beats * 0.9
            dur = sound_beats * BEAT / RATE
            if section == "B":
                add(lead_bus, beat, lead(note - 12, dur), 0.55)
                add(lead_bus, beat, bell(note, dur), 0.55)
            else:
                add(lead_bus, beat, lead(note, dur))
            if section == "A'":
                tones = [p for p in range(note - 3, note - 10, -1)
                         if p % 12 in CHORDS[chord_at(timeline, beat)][1]]
                if tones:
                    add(harm_bus, beat, bell(tones[0], dur), 0.45)
        bar += len(HARMONY[section])


def section_of(bar):
    index, first = 0, 0
    for index, section in enumerate(FORM):
        if bar < first + len(HARMONY[section]):
            return section, bar - first
        first += len(HARMONY[section])
    return FORM[-1], bar - first


def bass_root(name):
    return 40 + (CHORDS[name][0] - 40) % 12  # E2 up to D#3


def chords_and_bass(chord_bus, bass_bus, timeline, rng):
    for index, (start, span, name) in enumerate(timeline):
        section, _ = section_of(int(start // 4))
        root = bass_root(name)
        following = bass_root(timeline[(index + 1) % len(timeline)][2])
        notes = voicing(name)
        if section == "B":
            for note in notes:
                add(chord_bus, start, pad(note, span * BEAT / RATE - 0.05))
            for off in np.arange(1, span, 2):
                for note in notes:
                    add(chord_bus, start + off + 0.5, keys(note + 12, 0.1), 0.6 * rng.uniform(0.9, 1.05))
            walk = [root, root + 7, root + 12, root + 7]
            for i in range(int(span)):
                add(bass_bus, start + i, bass(walk[i], 0.9 * BEAT / RATE))
        else:
            for off in np.arange(0.5, span, 1.0):
                velocity = rng.uniform(0.88, 1.05)
                for note in notes:
                    add(chord_bus, start + off, keys(note, 0.12), velocity)
            steps = [root, root + 12] * int(span)
            if span == 4:
                # the last eighth leads into the next chord: a half step under its root
                steps[-1] = following - 1 if following != root else root + 7
            for i, step in enumerate(steps):
                add(bass_bus, start + i * 0.5, bass(step, 0.42 * BEAT / RATE))


def drums(bus, rng):
    for bar in range(BARS):
        section, inner = section_of(bar)
        last = inner == len(HARMONY[section]) - 1
        base = bar * 4
        if inner == 0:
            add(bus, base, crash(rng))
        kicks = [0, 1, 2, 3] if section == "B" else [0, 1.5, 2]
        for k in kicks:
            add(bus, base + k, kick(rng))
        for s in (1, 3):
            if not (last and s == 3):
                add(bus, base + s, snare(rng))
            if section == "B":
                add(bus, base + s, clap(rng), 0.8)
        if last:
            for i, f in enumerate((3, 3.25, 3.5, 3.75)):
                add(bus, base + f, snare(rng, 0.55 + 0.15 * i))
        steps = np.arange(0, 4, 0.25) if section == "B" else np.arange(0, 4, 0.5)
        for h in steps:
            open_ = section == "A'" and h % 1 == 0.5
            accent = 1.0 if h % 1 == 0.5 else 0.7
            if section == "B" and h % 0.5:
                accent = 0.45
            if not (open_ and last and h >= 3):
                add(bus, base + h, hat(rng, open_, accent * rng.uniform(0.85, 1.1)))


def render(rng):
    n = BARS * 4 * BEAT
    timeline = chord_timeline()
    lead_bus, harm_bus, chord_bus, bass_bus, drum_bus = (np.zeros(n) for _ in range(5))
    melody_parts(lead_bus, harm_bus, timeline)
    chords_and_bass(chord_bus, bass_bus, timeline, rng)
    drums(drum_bus, rng)
    drum_bus = soft_limit(drum_bus, 1.0)
    bass_bus = spectral(bass_bus, lowpass(2200), circular=True)
    dry = lead_bus * 0.78 + harm_bus * 0.8 + chord_bus * 0.68 + bass_bus * 0.68 + drum_bus
    send = lead_bus * 0.35 + harm_bus * 0.4 + chord_bus * 0.3 + drum_bus * 0.08
    wet = convolve(send, reverb_ir(rng, 1.8, 0.35, predelay=0.02), circular=True)
    mix = dry + 0.5 * wet
    return spectral(mix, highpass(30, 2), circular=True)
