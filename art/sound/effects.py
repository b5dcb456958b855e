"""The game's sound effects. Each builder takes a seeded generator and returns mono samples
at full scale; the export sets the final level."""
import numpy as np

from synth import (RATE, additive, bandpass, convolve, decay, envelope, fade_edges, highpass,
                   length, lowpass, noise, phase_of, place, pulse_amps, reverb_ir, saw_amps,
                   seconds, spectral, square_amps, svf, trim_tail)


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
    """A pill: two quick rising notes, a soft square over a glassy sine."""
    out = np.zeros(length(0.6))
    for start, freq, dur in ((0.0, 987.77, 0.075), (0.07, 1318.51, 0.42)):
        n = length(dur)
        body = _tone(freq, n, square_amps(9, 0.75)) * 0.55
        glass = _tone(freq * 2, n, [1.0]) * 0.35
        env = decay(n, dur * 0.45, 0.003) * np.clip((dur - seconds(n)) / 0.01, 0, 1)
        place(out, length(start), (body + glass) * env)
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
    """The toy blaster: a bright laser chirp falling fast, with a springy wobble."""
    n = length(0.26)
    t = seconds(n)
    freq = 260 + 2100 * np.exp(-t / 0.045)
    freq *= 1 + 0.05 * np.sin(2 * np.pi * 38 * t)
    zap = _tone(freq, n, square_amps(11, 0.8))
    sub = _tone(freq * 0.5, n, [1.0]) * 0.5
    env = envelope(n, [(0, 0), (0.003, 1), (0.05, 0.7), (0.26, 0)]) ** 1.5
    snap = spectral(noise(rng, n), highpass(3000)) * decay(n, 0.006, 0.0005) * 0.4
    dry = (zap + sub) * env + snap
    return trim_tail(_room(rng, dry, 0.12, 0.4, 0.06))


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
    notes = ((0.0, 233.08, 0.34), (0.36, 220.0, 0.34), (0.72, 207.65, 0.34), (1.08, 196.0, 1.0))
    out = np.zeros(length(2.4))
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
    """A nurse's touch: a soft slap and a rubbery 'boing' that sags."""
    n = length(0.42)
    t = seconds(n)
    freq = 520 * np.exp(-t / 0.5) * (1 + 0.12 * np.sin(2 * np.pi * 17 * t) * np.exp(-t / 0.18))
    boing = _tone(freq, n, [1.0, 0.45, 0.2, 0.08]) * envelope(n, [(0, 0), (0.006, 1), (0.1, 0.6), (0.42, 0)])
    slap_n = length(0.09)
    slap = spectral(noise(rng, slap_n), bandpass(700, 4500)) * decay(slap_n, 0.012, 0.0005)
    thump = _tone(150 * np.exp(-seconds(slap_n) / 0.05), slap_n, [1.0]) * decay(slap_n, 0.04)
    out = boing * 0.8
    place(out, 0, slap * 0.9 + thump * 0.7)
    return trim_tail(_room(rng, out, 0.12, 0.4, 0.07))


def menu(rng):
    """A panel arrives: an airy swish that lands on a rising four-note chime."""
    out = np.zeros(length(1.6))
    swish_n = length(0.38)
    t = seconds(swish_n)
    sweep = 600 * 2 ** (3.2 * t / 0.38)
    swish = svf(noise(rng, swish_n), sweep, q=1.6, mode="band")
    swish *= envelope(swish_n, [(0, 0), (0.28, 1), (0.38, 0)]) * 0.5
    place(out, 0, swish)
    for i, name in enumerate((1046.5, 1318.5, 1568.0, 2093.0)):
        n = length(0.8)
        bell = _tone(name, n, [1.0, 0.0, 0.18], [1, 2, 3.01]) * decay(n, 0.28, 0.002)
        bell += _tone(name * 4.07, n, [1.0]) * decay(n, 0.05, 0.001) * 0.12
        place(out, length(0.3 + 0.065 * i), bell * (0.7 + 0.1 * i))
    return trim_tail(_room(rng, out, 0.28, 0.9, 0.2))


def _footstep(rng, weight):
    """One shoe on a tar-and-gravel roof: a muffled heel and a short crunch."""
    n = length(0.16)
    t = seconds(n)
    heel = _tone(95 + 60 * np.exp(-t / 0.015), n, [1.0, 0.3]) * decay(n, 0.028, 0.002)
    body = spectral(noise(rng, n), bandpass(200, 900)) * decay(n, 0.03, 0.002) * 0.8
    grains = np.zeros(n)
    for _ in range(18):
        at = int(rng.uniform(0.0, 0.07) * RATE)
        grains[at] += rng.uniform(-1, 1) * np.exp(-at / (0.03 * RATE))
    grit = spectral(grains + 0.15 * noise(rng, n) * decay(n, 0.04), bandpass(1500, 6000, 1))
    grit = spectral(grit, lowpass(7000)) * 2.2
    return weight * (heel * 0.9 + body + grit * envelope(n, [(0, 0), (0.004, 1), (0.16, 0.5)]))


def running(rng):
    """Four running steps, left and right a little apart, looping without a seam."""
    step = length(0.3)
    out = np.zeros(4 * step)
    for i, weight in enumerate((1.0, 0.86, 0.96, 0.82)):
        jitter = int(rng.uniform(-0.006, 0.006) * RATE) if i else 0
        place(out, i * step + jitter, _footstep(rng, weight), wrap=True)
    return out


def boom(rng):
    """The landing that starts a run: a deep thump, a crack and rattling scenery."""
    out = np.zeros(length(1.8))
    n = length(0.9)
    t = seconds(n)
    thump = _tone(38 + 90 * np.exp(-t / 0.08), n, [1.0, 0.35, 0.12]) * decay(n, 0.22, 0.002)
    crack = spectral(noise(rng, n), bandpass(120, 2500)) * decay(n, 0.05, 0.001)
    place(out, 0, thump * 1.0 + crack * 0.7)
    rn = length(1.6)
    rumble = spectral(noise(rng, rn), bandpass(40, 260))
    shake = 0.6 + 0.4 * np.sin(2 * np.pi * 9 * seconds(rn))
    place(out, length(0.02), rumble * decay(rn, 0.35, 0.03) * shake * 0.9)
    for _ in range(14):
        at = rng.uniform(0.05, 0.7)
        pn = length(0.05)
        freq = rng.uniform(900, 2600)
        tick = _tone(freq, pn, [1.0, 0.0, 0.3], [1, 2, 2.7]) * decay(pn, 0.008, 0.0005)
        place(out, length(at), tick * rng.uniform(0.05, 0.14) * np.exp(-at / 0.35))
    return trim_tail(_room(rng, out, 0.15, 0.8, 0.18))


def ennemiedie(rng):
    """A zapped nurse: an electric fizz, a falling slide whistle and a soft topple."""
    out = np.zeros(length(1.6))
    zn = length(0.24)
    t = seconds(zn)
    buzz_f = 140 * (1 + 0.5 * np.sign(np.sin(2 * np.pi * 31 * t)) * 0.1)
    buzz = _tone(buzz_f, zn, square_amps(25, 0.9)) * 0.35
    crackle = spectral(noise(rng, zn) * (rng.random(zn) < 0.08), bandpass(2000, 9000)) * 2.0
    zap = (buzz + crackle) * envelope(zn, [(0, 0), (0.004, 1), (0.18, 0.7), (0.24, 0)])
    place(out, 0, zap)
    wn = length(0.62)
    t = seconds(wn)
    whistle_f = 1500 * 2 ** (-2.0 * (t / 0.62) ** 1.3) * (1 + 0.015 * np.sin(2 * np.pi * 7 * t))
    whistle = _tone(whistle_f, wn, [1.0, 0.08])
    breath = spectral(noise(rng, wn), bandpass(1000, 5000)) * 0.05
    whistle = (whistle + breath) * envelope(wn, [(0, 0), (0.04, 1), (0.5, 0.85), (0.62, 0)])
    place(out, length(0.16), whistle * 0.6)
    for at, weight in ((0.86, 1.0), (1.0, 0.4)):
        tn = length(0.2)
        thud = _tone(70 + 80 * np.exp(-seconds(tn) / 0.02), tn, [1.0, 0.4]) * decay(tn, 0.05)
        thud += spectral(noise(rng, tn), bandpass(150, 1200)) * decay(tn, 0.025) * 0.6
        place(out, length(at), thud * weight * 0.9)
    return trim_tail(_room(rng, out, 0.14, 0.5, 0.1))


def heli(rng):
    """The air ambulance's rotor at idle: blade slaps over a turbine whine, loop-exact."""
    period = 4009  # samples between blade slaps, about 11 a second
    count = 22
    n = period * count
    out = np.zeros(n)
    for i in range(count):
        sn = length(0.07)
        slap = spectral(noise(rng, sn), bandpass(250, 1800)) * decay(sn, 0.018, 0.004)
        slap += _tone(75, sn, [1.0, 0.5]) * decay(sn, 0.03, 0.004) * 0.9
        place(out, i * period, slap * (1.0 if i % 2 else 0.85), wrap=True)
    t = seconds(n)
    cycles = lambda hz: round(hz * n / RATE) * RATE / n  # a whole number of cycles per loop
    whine = sum(a * np.sin(2 * np.pi * cycles(f) * t) for f, a in ((1850, 1.0), (3700, 0.25)))
    whine *= 0.05 * (1 + 0.2 * np.sin(2 * np.pi * cycles(0.5) * t))
    hum = spectral(noise(rng, n), bandpass(60, 400), circular=True) * 0.18
    return out + whine + hum
