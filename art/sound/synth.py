"""Small synthesis toolkit: oscillators, envelopes, filters, reverb and WAV output.

Everything works on float64 numpy arrays at RATE samples per second. Tones are additive
(a sum of harmonics kept under the Nyquist limit), so they need no anti-aliasing filter;
static filters are applied in the frequency domain, sweeping ones by a state-variable
filter run sample by sample.
"""

# A module of export.py, not a program: run by mistake, it says so in one line instead of
# failing on what it imports.
if __name__ == "__main__":
    raise SystemExit("art/sound/synth.py is a module of art/sound/export.py; run that instead")

import wave

import numpy as np

RATE = 44100
NYQUIST = RATE / 2


def seconds(n):
    return np.arange(int(n)) / RATE


def length(duration):
    return int(round(duration * RATE))


def phase_of(freq, n=None):
    """Phase in cycles of an oscillator whose frequency may change every sample."""
    freq = np.broadcast_to(np.asarray(freq, dtype=float), (n,) if n else np.shape(freq))
    return np.concatenate(([0.0], np.cumsum(freq[:-1]))) / RATE


def additive(phase, freq, amps, partials=None):
    """Sum of partials: amps[k] is the weight of partial k (1-based ratio partials[k]).

    A partial fades out as it nears Nyquist so sweeps never alias. amps entries may be
    arrays (a per-sample weight) to shape the tone over time.
    """
    freq = np.broadcast_to(np.asarray(freq, dtype=float), phase.shape)
    ratios = partials if partials is not None else range(1, len(amps) + 1)
    out = np.zeros_like(phase)
    for ratio, amp in zip(ratios, amps):
        guard = np.clip((0.9 * NYQUIST - ratio * freq) / (0.1 * NYQUIST), 0.0, 1.0)
        if not np.any(guard):
            continue
        out += amp * guard * np.sin(2 * np.pi * ratio * phase)
    return out


def saw_amps(count, bright=1.0):
    return [bright ** (k - 1) / k for k in range(1, count + 1)]


def pulse_amps(count, duty):
    return [np.sin(np.pi * k * duty) / k for k in range(1, count + 1)]


def square_amps(count, bright=1.0):
    return [(bright ** (k - 1) / k if k % 2 else 0.0) for k in range(1, count + 1)]


def envelope(n, points):
    """Piecewise-linear envelope through (time in s, level) points, held after the last."""
    times, levels = zip(*points)
    return np.interp(seconds(n), times, levels)


def decay(n, tau, attack=0.002):
    """Exponential decay after a linear attack, tapered to silence at its last sample."""
    t = seconds(n)
    taper = np.clip((n / RATE - t) / min(0.02, n / RATE / 4), 0, 1)
    return np.exp(-t / tau) * np.clip(t / attack, 0, 1) * taper


def noise(rng, n):
    return rng.standard_normal(int(n))


def spectral(signal, response, circular=False):
    """Filters by a frequency response given as a function of frequency in Hz.

    Unless circular, the signal is padded so the filter's ring does not wrap around.
    """
    n = len(signal)
    size = n if circular else 1 << int(np.ceil(np.log2(2 * n)))
    spectrum = np.fft.rfft(signal, size)
    freqs = np.fft.rfftfreq(size, 1 / RATE)
    return np.fft.irfft(spectrum * response(freqs), size)[:n]


def lowpass(cutoff, order=2):
    return lambda f: 1 / np.sqrt(1 + (f / cutoff) ** (2 * order))


def highpass(cutoff, order=2):
    return lambda f: 1 / np.sqrt(1 + (cutoff / np.maximum(f, 1e-3)) ** (2 * order))


def bandpass(low, high, order=2):
    lo, hi = highpass(low, order), lowpass(high, order)
    return lambda f: lo(f) * hi(f)


def svf(signal, cutoff, q=0.7, mode="low"):
    """State-variable filter whose cutoff (Hz) may change every sample."""
    cutoff = np.broadcast_to(np.asarray(cutoff, dtype=float), signal.shape)
    g = np.tan(np.pi * np.clip(cutoff, 10, 0.45 * RATE) / RATE)
    k = 1 / q
    a1 = 1 / (1 + g * (g + k))
    out = np.empty_like(signal)
    ic1 = ic2 = 0.0
    pick = {"low": 0, "band": 1, "high": 2}[mode]
    for i, x in enumerate(signal.tolist()):
        gi = g[i]
        v1 = a1[i] * (ic1 + gi * (x - ic2))
        v2 = ic2 + gi * v1
        ic1 = 2 * v1 - ic1
        ic2 = 2 * v2 - ic2
        out[i] = (v2, v1, x - k * v1 - v2)[pick]
    return out


def reverb_ir(rng, duration, tau, predelay=0.012, bright=6000):
    n = length(duration)
    ir = noise(rng, n) * np.exp(-seconds(n) / tau)
    ir = spectral(ir, lowpass(bright, 1))
    ir[: length(predelay)] = 0
    return ir / np.sqrt(np.sum(ir ** 2))


def convolve(signal, ir, circular=False):
    if circular:
        n = len(signal)
        folded = np.zeros(n)
        for start in range(0, len(ir), n):
            part = ir[start:start + n]
            folded[: len(part)] += part
        return np.fft.irfft(np.fft.rfft(signal) * np.fft.rfft(folded), n)
    size = 1 << int(np.ceil(np.log2(len(signal) + len(ir))))
    out = np.fft.irfft(np.fft.rfft(signal, size) * np.fft.rfft(ir, size), size)
    return out[: len(signal) + len(ir) - 1]


def place(buffer, start, sound, gain=1.0, wrap=False):
    """Mixes sound into buffer at sample start; with wrap, what overhangs the end
    comes back in at the beginning, so a loop's last notes ring on into its first bar."""
    start = int(start)
    n = len(buffer)
    if not wrap:
        end = min(n, start + len(sound))
        buffer[start:end] += gain * sound[: end - start]
        return
    pos = start % n
    rest = sound
    while len(rest):
        room = min(n - pos, len(rest))
        buffer[pos:pos + room] += gain * rest[:room]
        rest = rest[room:]
        pos = 0


def fade_edges(signal, fade_in=0.002, fade_out=0.01):
    out = signal.copy()
    a, b = length(fade_in), length(fade_out)
    if a:
        out[:a] *= np.linspace(0, 1, a)
    if b:
        out[-b:] *= np.linspace(1, 0, b) ** 2
    return out


def trim_tail(signal, floor_db=-70):
    """Drops the silent end of a one-shot and fades its last few milliseconds."""
    level = np.abs(signal)
    above = np.nonzero(level > np.max(level) * 10 ** (floor_db / 20))[0]
    end = min(len(signal), above[-1] + length(0.01)) if len(above) else len(signal)
    return fade_edges(signal[:end], 0.0005, min(0.02, end / RATE / 4))


def soft_limit(signal, ceiling):
    """Smooth saturation that leaves quiet passages untouched and never exceeds ceiling."""
    knee = 0.75 * ceiling
    out = signal.copy()
    over = np.abs(out) > knee
    excess = (np.abs(out[over]) - knee) / (ceiling - knee)
    out[over] = np.sign(out[over]) * (knee + (ceiling - knee) * np.tanh(excess))
    return out


def normalise_peak(signal, peak_db):
    return signal * (10 ** (peak_db / 20) / np.max(np.abs(signal)))


def write_wav(path, signal):
    """16-bit PCM; a 2-D signal of shape (n, 2) is written as stereo."""
    data = np.clip(np.round(signal * 32767), -32767, 32767).astype("<i2")
    channels = 1 if data.ndim == 1 else data.shape[1]
    with wave.open(str(path), "wb") as out:
        out.setnchannels(channels)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(data.tobytes())


def midi_freq(note):
    return 440.0 * 2 ** ((note - 69) / 12)


_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note_number(name):
    """'C4' is 60, 'F#5' is 78, 'Bb3' is 58."""
    base = _NAMES[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        base += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return base + 12 * (int(rest) + 1)
