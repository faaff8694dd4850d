#!/usr/bin/env python3
"""The game's effects, synthesised with numpy: a seamless snow roll (kept as 16-bit WAV, the
game pitches it around 22050 Hz), turn swishes, a cracker pop, a thud, a boost and bells."""
import tempfile
import wave
from pathlib import Path

import numpy as np

import assetlib

RATE = 22050


def band(signal, low, high):
    """Band-pass by zeroing FFT bins: exact, and periodic, which the roll's loop relies on."""
    spectrum = np.fft.rfft(signal)
    freqs = np.fft.rfftfreq(len(signal), 1 / RATE)
    spectrum[(freqs < low) | (freqs > high)] = 0
    return np.fft.irfft(spectrum, len(signal))


def sweep_band(noise, start, end, q=2.0):
    """A state-variable band-pass whose centre glides from start to end Hz."""
    centre = np.geomspace(start, end, len(noise))
    out = np.zeros_like(noise)
    low = bandpass = 0.0
    for i, x in enumerate(noise):
        f = 2 * np.sin(np.pi * centre[i] / RATE)
        high = x - low - bandpass / q
        bandpass += f * high
        low += f * bandpass
        out[i] = bandpass
    return out


def seconds(length):
    return np.arange(int(length * RATE)) / RATE


def decay(t, rate):
    return np.exp(-t * rate)


def roll(rng):
    n = int(2.0 * RATE)
    # Brown-ish noise made in the frequency domain is periodic over the 2 s by construction.
    freqs = np.fft.rfftfreq(n, 1 / RATE)
    spectrum = rng.standard_normal(len(freqs)) + 1j * rng.standard_normal(len(freqs))
    brown = np.fft.irfft(spectrum / np.maximum(freqs, 1.0), n)
    crunch = np.zeros(n)
    # Grains of 5-20 ms, 30-60 a second: the crunch of packed snow under the ball.
    position = 0
    while position < n:
        length = int(rng.uniform(0.005, 0.02) * RATE)
        grain = rng.standard_normal(length) * np.hanning(length) * rng.uniform(0.3, 1.0)
        end = min(n, position + length)
        crunch[position:end] += grain[: end - position]
        crunch[: length - (end - position)] += grain[end - position:]  # a grain over the end wraps
        position += int(RATE / rng.uniform(30, 60))
    body = band(brown - brown.mean(), 200, 1200)
    body /= np.abs(body).max()
    grit = band(crunch, 600, 3000)
    grit /= np.abs(grit).max()
    # FFT filtering makes both layers periodic over the 2 s, so the wrap is as smooth as any step.
    return 0.6 * body + 0.5 * grit


def swish(rng, start, end):
    t = seconds(0.45)
    sound = sweep_band(rng.standard_normal(len(t)), start, end)
    envelope = np.sin(np.pi * np.minimum(t / 0.45, 1)) ** 1.5
    return sound * envelope


def bang(rng):
    t = seconds(0.5)
    click = np.zeros(len(t))
    click[:40] = np.linspace(1, 0, 40)
    burst = band(rng.standard_normal(len(t)), 2000, 9000) * (t < 0.03) * decay(t, 60)
    thump = np.sin(2 * np.pi * 90 * t) * decay(t, 12)
    tail = band(rng.standard_normal(len(t)), 300, 4000) * decay(t, 9) * 0.15
    return click + burst / np.abs(burst).max() + thump + tail


def bumph(rng):
    t = seconds(0.35)
    thud = np.sin(2 * np.pi * np.cumsum(np.geomspace(70, 45, len(t))) / RATE) * decay(t, 14)
    snow = band(rng.standard_normal(len(t)), 40, 600) * decay(t, 20)
    return thud + 0.8 * snow / np.abs(snow).max()


def bell(t, frequency, rate=6.0):
    # Inharmonic partials f, 2.76f and 5.4f make a struck bar or bell rather than a pure tone.
    partials = [(1.0, 1.0), (2.76, 0.5), (5.4, 0.25)]
    return sum(a * np.sin(2 * np.pi * frequency * k * t) * decay(t, rate * k) for k, a in partials)


def boost(rng):
    t = seconds(0.9)
    whoosh = sweep_band(rng.standard_normal(len(t)), 300, 3000, q=1.5) * np.sin(np.pi * t / 0.9)
    sound = whoosh / np.abs(whoosh).max() * 0.6
    for i, note in enumerate([784, 988, 1175, 1568]):  # G5 B5 D6 G6
        start = int((0.12 + i * 0.1) * RATE)
        sound[start:] += 0.35 * bell(t[: len(t) - start], note)
    return sound


def jingle(rng):
    t = seconds(1.5)
    sound = np.zeros(len(t))
    # Bells shaken in eighths at 160 bpm, each hit a little early or late; the hits are
    # wrapped modulo the length so the loop has no seam.
    for beat in range(8):
        for voice in range(3):
            when = (beat * 0.1875 + rng.uniform(-0.015, 0.015)) % 1.5
            start = int(when * RATE)
            ring = np.zeros(len(t))
            partials = rng.uniform(2000, 9000, 4)
            hit_t = t[: int(0.25 * RATE)]
            hit = sum(np.sin(2 * np.pi * f * hit_t + rng.uniform(0, 6.28)) for f in partials)
            ring[: len(hit_t)] = hit * decay(hit_t, 25) * rng.uniform(0.5, 1.0)
            sound += np.roll(ring, start)
    return sound


EFFECTS = {
    "Snowball_Swish002.wav": (roll, -6),
    "sideswish001.ogg": (lambda rng: swish(rng, 400, 2500), -3),
    "sideswish002.ogg": (lambda rng: swish(rng, 2500, 600), -3),
    "bang001.ogg": (bang, -1),
    "bumph001.ogg": (bumph, -1),
    "boost001.ogg": (boost, -2),
    "jingle001.ogg": (jingle, -4),
}


def write_wav(path, samples, peak_db):
    scaled = samples / np.abs(samples).max() * 10 ** (peak_db / 20)
    pcm = np.round(scaled * 32767).astype("<i2")
    with wave.open(str(path), "wb") as file:
        file.setnchannels(1)
        file.setsampwidth(2)
        file.setframerate(RATE)
        file.writeframes(pcm.tobytes())


def generate(out):
    with tempfile.TemporaryDirectory() as temp:
        for entry in assetlib.entries_for("effects"):
            name = entry["name"]
            if name not in EFFECTS:
                raise assetlib.AssetError(name, "no synthesis for this effect entry")
            make, peak = EFFECTS[name]
            samples = make(np.random.default_rng(assetlib.seed(name)))
            if name.endswith(".wav"):
                write_wav(out / name, samples, peak)
                continue
            wav = Path(temp) / "effect.wav"
            write_wav(wav, samples, peak)
            assetlib.run(name, "oggenc", "-Q", "-q", "4", "--serial", assetlib.serial(name),
                         "-o", str(out / name), str(wav))


if __name__ == "__main__":
    assetlib.main(generate)
