#!/usr/bin/env python3
"""The announcer's lines: espeak-ng speaks, sox shapes and resamples to 22050 Hz mono, oggenc
encodes with a fixed serial."""
import tempfile
from pathlib import Path

import assetlib

# One announcer for every line. espeak-ng's en-gb voice with the m3 variant is the steadiest of
# the installed voices at this rate; the settings are the ones the plan names.
ANNOUNCER = ["-v", "en-gb+m3", "-s", "140", "-p", "45", "-g", "2"]
# espeak-ng leaves silence around each line; trimming it keeps the short calls short.
TRIM = ["silence", "1", "0.02", "-50d", "reverse", "silence", "1", "0.02", "-50d", "reverse"]
SHAPE = TRIM + ["highpass", "80", "treble", "+3", "reverb", "15", "norm", "-1", "pad", "0", "0.15"]

# Santa speaks lower and slower, then sox takes the pitch down further and warms the bass.
SANTA = ["-v", "en-gb+m3", "-s", "125", "-p", "20", "-g", "4"]
SANTA_SHAPE = TRIM + ["highpass", "60", "pitch", "-300", "bass", "+4", "reverb", "30", "norm", "-1",
                      "pad", "0", "0.1"]

LINES = {
    "welcome.ogg": ("Welcome to Flurrow!", ANNOUNCER, SHAPE),
    "Standby.ogg": ("Stand by!", ANNOUNCER, SHAPE),
    "hurryup.ogg": ("Hurry up!", ANNOUNCER, SHAPE),
    "betterluck.ogg": ("Better luck next time!", ANNOUNCER, SHAPE),
    "welldoneplayer001.ogg": ("Well done, player one!", ANNOUNCER, SHAPE),
    "welldoneplayer002.ogg": ("Well done, player two!", ANNOUNCER, SHAPE),
    "Draw.ogg": ("It's a draw!", ANNOUNCER, SHAPE),
    "deliver02.ogg": ("Deliver the parcels!", ANNOUNCER, SHAPE),
    "hohoho.ogg": ("Ho ho ho!", SANTA, SANTA_SHAPE),
}


def speak(name, out, work):
    text, voice, shape = LINES[name]
    raw, shaped = work / "raw.wav", work / "shaped.wav"
    assetlib.run(name, "espeak-ng", *voice, "-w", str(raw), text)
    assetlib.run(name, "sox", "-R", str(raw), "-r", "22050", "-c", "1", "-b", "16", str(shaped), *shape)
    assetlib.run(name, "oggenc", "-Q", "-q", "5", "--serial", assetlib.serial(name),
                 "-o", str(out / name), str(shaped))


def generate(out):
    with tempfile.TemporaryDirectory() as temp:
        for entry in assetlib.entries_for("voices"):
            if entry["name"] not in LINES:
                raise assetlib.AssetError(entry["name"], "no line to speak for this voice entry")
            speak(entry["name"], out, Path(temp))


if __name__ == "__main__":
    assetlib.main(generate)
