"""The game's sound effects. Each builder takes a seeded generator and returns mono samples
at full scale; the export sets the final level."""

# A module of export.py, not a program: run by mistake, it says so in one line instead of
# failing on what it imports.
if __name__ == "__main__":
    raise SystemExit("art/sound/effects.py is a module of art/sound/export.py; run that instead")

import numpy as np

from synth import (RATE, additive, bandpass, convolve, decay, envelope, fade_edges, length,
                   lowpass, noise, phase_of, place, reverb_ir, seconds, soft_limit, spectral,
                   square_amps, svf, trim_tail)


def _room(rng, dry, wet, duration=0.6, tau=0.12):
    """A small, bright room so short sounds do not feel pasted on."""
    ir = reverb_ir(rng, duration, tau)
    tail = convolve(dry, ir)
    out = np.zeros(len(tail))
    out[: len(dry)] += dry
    return out + wet * tail


def _tone(freq, n, amps, partials=None):
    freq = np.broadcast_to(np.asarray(freq, dtype=float), (n,))
    return additive(phase_of(freq, n), freq, amps, partials)


def coin(rng):
    """A pill: two quick rising notes, a soft square over a glassy sine. The second rings out
    quickly, since pills come in runs and each one's ring adds to the last ones'."""
    out = np.zeros(length(0.8))
    for start, freq, dur, tau in ((0.0, 987.77, 0.075, 0.05), (0.07, 1318.51, 0.6, 0.08)):
        n = length(dur)
        body = _tone(freq, n, square_amps(9, 0.7)) * 0.55
        glass = _tone(freq * 2, n, [1.0]) * 0.3
        place(out, length(start), (body + glass) * decay(n, tau, 0.003))
    return trim_tail(_room(rng, out, 0.18, 0.5, 0.08))


def click(rng):
    """A button: a short wooden tock, bright at the edge and round underneath."""
    n = length(0.06)
    freq = 1300 * np.exp(-seconds(n) / 0.01) + 700
    tock = _tone(freq, n, [1.0, 0.25, 0.1]) * decay(n, 0.011, 0.0008)
    body = _tone(320, n, [1.0]) * decay(n, 0.018, 0.001) * 0.5
    edge = spectral(noise(rng, n), bandpass(2500, 7000)) * decay(n, 0.002, 0.0003) * 0.25
    return trim_tail(tock + body + edge)


def gun(rng):
    """The toy blaster: a bright 'pew' falling an octave and a half, with a springy wobble."""
    n = length(0.22)
    t = seconds(n)
    freq = 380 + 1700 * np.exp(-t / 0.06)
    freq *= 1 + 0.04 * np.sin(2 * np.pi * 45 * t)
    zap = _tone(freq, n, square_amps(7, 0.65)) + _tone(freq * 1.5, n, [1.0]) * 0.3
    env = envelope(n, [(0, 0), (0.002, 1), (0.06, 0.75), (0.22, 0)]) ** 1.3
    snap = spectral(noise(rng, n), bandpass(2000, 6000, 3)) * decay(n, 0.005, 0.0005) * 0.25
    return trim_tail(_room(rng, zap * env + snap, 0.12, 0.4, 0.06))


def _brass_note(freq, n, wah, vibrato):
    """A muted trombone note: a saw whose upper harmonics open and close with `wah`."""
    t = seconds(n)
    f = freq * (1 + vibrato * np.sin(2 * np.pi * 5.5 * t))
    amps = []
    for k in range(1, 30):
        weight = 1 / k ** 0.8 / np.sqrt(1 + (k * freq / wah) ** 4)
        amps.append(weight)
    return _tone(f, n, amps)


def die(rng):
    """The heroine's defeat: a sad slide of four muted brass notes, the last one wobbling."""
    notes = ((0.0, 233.08, 0.3), (0.32, 220.0, 0.3), (0.64, 207.65, 0.3), (0.96, 196.0, 0.9))
    out = np.zeros(length(2.2))
    for i, (start, freq, dur) in enumerate(notes):
        n = length(dur)
        t = seconds(n)
        last = i == len(notes) - 1
        wah = 500 + 1400 * np.sin(np.pi * np.clip(t / min(dur, 0.3), 0, 1)) ** 2
        vibrato = 0.03 * np.clip((t - 0.15) / 0.3, 0, 1) if last else 0.004
        if last:
            wah = 500 + 1200 * (0.5 + 0.5 * np.sin(2 * np.pi * 5.5 * t - np.pi / 2)) * np.exp(-t / 0.6)
            wah[: length(0.12)] = np.maximum(wah[: length(0.12)], np.linspace(500, 1700, length(0.12)))
        bend = np.ones(n)
        if last:
            bend = 1 - 0.06 * np.clip((t - 0.55) / 0.45, 0, 1) ** 2
        note = _brass_note(freq * bend, n, wah, vibrato)
        env = envelope(n, [(0, 0), (0.025, 1), (dur - 0.06, 0.85), (dur, 0)])
        place(out, length(start), note * env)
    return trim_tail(_room(rng, out, 0.2, 0.7, 0.15))


def hurt(rng):
    """A nurse's touch: a soft slap, then a wobbling 'bwow' that drops an octave."""
    n = length(0.34)
    t = seconds(n)
    freq = 330 + 420 * np.exp(-t / 0.11)
    tone = _tone(freq, n, square_amps(11, 0.8)) * 0.6 + _tone(freq, n, [1.0]) * 0.4
    wobble = 1 - 0.45 * (0.5 + 0.5 * np.cos(2 * np.pi * 26 * t)) * np.clip(t / 0.05, 0, 1)
    bwow = tone * wobble * envelope(n, [(0, 0), (0.005, 1), (0.12, 0.75), (0.34, 0)])
    sn = length(0.08)
    slap = spectral(noise(rng, sn), bandpass(600, 3500, 3)) * decay(sn, 0.01, 0.0005)
    thump = _tone(160 * np.exp(-seconds(sn) / 0.04), sn, [1.0, 0.3]) * decay(sn, 0.03)
    out = bwow * 0.8
    place(out, 0, slap * 0.5 + thump * 0.35)
    return trim_tail(_room(rng, out, 0.12, 0.4, 0.07))


def menu(rng):
    """A panel arrives: an airy swish that lands on a rising four-note chime."""
    out = np.zeros(length(1.6))
    swish_n = length(0.38)
    t = seconds(swish_n)
    sweep = 600 * 2 ** (3.2 * t / 0.38)
    swish = svf(noise(rng, swish_n), sweep, q=1.6, mode="band")
    swish = spectral(swish, lowpass(7000, 3))
    swish *= envelope(swish_n, [(0, 0), (0.28, 1), (0.38, 0)]) * 0.5
    place(out, 0, swish)
    for i, name in enumerate((1046.5, 1318.5, 1568.0, 2093.0)):
        n = length(0.8)
        bell = _tone(name, n, [1.0, 0.0, 0.18], [1, 2, 3.01]) * decay(n, 0.28, 0.002)
        bell += _tone(name * 4.07, n, [1.0]) * decay(n, 0.05, 0.001) * 0.12
        place(out, length(0.3 + 0.065 * i), bell * (0.7 + 0.1 * i))
    return trim_tail(_room(rng, out, 0.28, 0.9, 0.2))


def _footstep(rng, weight):
    """One trainer on a gravelled roof: a muffled heel, the toe after it, a short crunch."""
    n = length(0.18)
    t = seconds(n)
    heel = _tone(105 + 60 * np.exp(-t / 0.012), n, [1.0, 0.4, 0.15]) * decay(n, 0.03, 0.006)
    body = spectral(noise(rng, n), bandpass(200, 1000, 3)) * decay(n, 0.025, 0.005)
    toe = np.zeros(n)
    place(toe, length(0.035), (spectral(noise(rng, n), bandpass(300, 1500, 3))
                               * decay(n, 0.015, 0.002))[: n - length(0.035)] * 0.5)
    grains = np.zeros(n)
    for _ in range(90):
        at = rng.exponential(0.03)
        if at < 0.12:
            at = int(at * RATE)
            grains[at:at + 40] += rng.uniform(-1, 1) * np.exp(-at / (0.05 * RATE)) * np.hanning(40)
    grit = spectral(grains, bandpass(1200, 5000, 3)) * 2.2
    return weight * fade_edges(soft_limit(heel * 0.35 + body * 1.6 + toe * 1.4 + grit * 1.2, 0.9), 0.001, 0.01)


def running(rng):
    """Four running steps, left and right a little apart, looping without a seam."""
    step = length(0.3)
    out = np.zeros(4 * step)
    for i, weight in enumerate((1.0, 0.86, 0.96, 0.82)):
        jitter = int(rng.uniform(-0.006, 0.006) * RATE) if i else 0
        place(out, i * step + jitter, _footstep(rng, weight), wrap=True)
    # the gravel under the shoes scatters a little between steps
    hiss = spectral(noise(rng, len(out)), bandpass(1500, 4000, 3), circular=True)
    swell = 0.5 + 0.5 * np.cos(2 * np.pi * seconds(len(out)) / 0.3)
    out += hiss * swell ** 4 * 0.01
    return out


def boom(rng):
    """The landing that starts a run: a deep thump, a wooden whack and rattling scenery.

    The thump is driven into saturation so its overtones carry it on small speakers."""
    out = np.zeros(length(1.8))
    n = length(0.9)
    t = seconds(n)
    thump = _tone(42 + 80 * np.exp(-t / 0.07), n, [1.0, 0.3]) * decay(n, 0.25, 0.002)
    thump = np.tanh(3 * thump) / np.tanh(3)
    knock = _tone(95 + 120 * np.exp(-t / 0.03), n, [1.0, 0.5, 0.25]) * decay(n, 0.08, 0.001)
    whack = spectral(noise(rng, n), bandpass(200, 2500, 3)) * decay(n, 0.05, 0.001)
    place(out, 0, thump * 0.7 + knock * 1.1 + whack * 1.3)
    rn = length(1.5)
    rumble = spectral(noise(rng, rn), bandpass(40, 400, 3))
    shake = 0.6 + 0.4 * np.sin(2 * np.pi * 9 * seconds(rn))
    place(out, length(0.02), rumble * decay(rn, 0.35, 0.03) * shake * 0.9)
    for _ in range(45):
        at = 0.05 + rng.exponential(0.22)
        gn = length(rng.uniform(0.004, 0.012))
        grain = spectral(noise(rng, gn), bandpass(rng.uniform(900, 2500), 6000, 3)) * np.hanning(gn)
        place(out, length(min(at, 1.2)), grain * rng.uniform(0.3, 1.0) * np.exp(-at / 0.4))
    # a loose vent cover chattering as the roof settles
    for k in range(14):
        at = 0.08 + k / 24
        tn = length(0.03)
        tick = _tone(2300 + 150 * rng.uniform(-1, 1), tn, [1.0, 0.4], [1, 1.6]) * decay(tn, 0.006, 0.0005)
        place(out, length(at), tick * 0.35 * np.exp(-k / 5))
    return trim_tail(_room(rng, out, 0.15, 0.8, 0.18))


def ennemiedie(rng):
    """A zapped nurse: a stuttering electric buzz, a falling slide whistle, a soft topple."""
    out = np.zeros(length(1.6))
    zn = length(0.2)
    t = seconds(zn)
    buzz = _tone(110 * (1 + 0.04 * np.sin(2 * np.pi * 23 * t)), zn, square_amps(31, 0.92))
    stutter = 0.35 + 0.65 * (0.5 + 0.5 * np.tanh(6 * np.sin(2 * np.pi * 42 * t)))
    sparks = spectral(noise(rng, zn) * (rng.random(zn) < 0.05), bandpass(1500, 5000, 4)) * 1.5
    zap = spectral(buzz * stutter * 0.5, lowpass(5000, 3)) + sparks
    place(out, 0, zap * envelope(zn, [(0, 0), (0.004, 1), (0.15, 0.8), (0.2, 0)]))
    wn = length(0.62)
    t = seconds(wn)
    whistle_f = 1500 * 2 ** (-2.0 * (t / 0.62) ** 1.3) * (1 + 0.015 * np.sin(2 * np.pi * 7 * t))
    whistle = _tone(whistle_f, wn, [1.0, 0.08])
    breath = spectral(noise(rng, wn), bandpass(1000, 5000, 3)) * 0.04
    whistle = (whistle + breath) * envelope(wn, [(0, 0), (0.04, 1), (0.5, 0.85), (0.62, 0)])
    place(out, length(0.15), whistle * 0.8)
    for at, weight in ((0.86, 1.0), (1.0, 0.4)):
        tn = length(0.2)
        thud = _tone(70 + 80 * np.exp(-seconds(tn) / 0.02), tn, [1.0, 0.4]) * decay(tn, 0.05)
        thud += spectral(noise(rng, tn), bandpass(150, 1200, 3)) * decay(tn, 0.025) * 0.6
        place(out, length(at), thud * weight * 0.9)
    return trim_tail(_room(rng, out, 0.14, 0.5, 0.1))


def heli(rng):
    """The air ambulance's rotor at idle: blade 'whops' over a turbine whine, loop-exact."""
    period = 4009  # samples between blade passes, about 11 a second
    count = 22
    n = period * count
    out = np.zeros(n)
    for i in range(count):
        sn = length(0.08)
        whop = spectral(noise(rng, sn), bandpass(180, 1200, 3)) * decay(sn, 0.03, 0.007) * 1.8
        whop += _tone(72, sn, [1.0, 0.8, 0.4]) * decay(sn, 0.035, 0.006) * 0.3
        swish = spectral(noise(rng, sn), bandpass(1200, 3000, 3)) * decay(sn, 0.012, 0.004)
        place(out, i * period, (whop + 0.25 * swish) * (1.0 if i % 2 else 0.85), wrap=True)
    t = seconds(n)
    cycles = lambda hz: round(hz * n / RATE) * RATE / n  # a whole number of cycles per loop
    whine = sum(a * np.sin(2 * np.pi * cycles(f) * t) for f, a in ((1850, 1.0), (3700, 0.2)))
    whine *= 0.03 * (1 + 0.2 * np.sin(2 * np.pi * cycles(0.5) * t))
    hum = spectral(noise(rng, n), bandpass(60, 400, 3), circular=True) * 0.12
    return out + whine + hum
