#!/usr/bin/env python3
"""Review for a person: a contact sheet of every picture (on a checkerboard, so alpha shows) and
of each model turning in front of the engine's camera, the turntable strips on their own, and
audio previews (voices and effects joined into one Ogg, each song rendered with fluidsynth).
Usage: review.py ASSET_DIR OUT_DIR QDRUN"""
import os
import subprocess
import sys
import tempfile
from pathlib import Path

from PIL import Image, ImageDraw

import assetlib

CELL, LABEL = 160, 14
TURNS, FRAME = 8, 120   # turntable frames a model, and their size on the sheets
SOUNDFONT = "/usr/share/sounds/sf2/TimGM6mb.sf2"


def checker(size):
    tile = Image.new("RGB", size, (200, 200, 200))
    draw = ImageDraw.Draw(tile)
    for y in range(0, size[1], 8):
        for x in range((y // 8) % 2 * 8, size[0], 16):
            draw.rectangle((x, y, x + 7, y + 7), fill=(150, 150, 150))
    return tile


def turntable(assets, qdrun, name):
    """The model's frames as turntable.bas renders them headless on the fixed clock."""
    with tempfile.TemporaryDirectory() as folder:
        env = {**os.environ, "TURNTABLE_MODEL": str(assets / name), "TURNTABLE_FRAMES": str(TURNS),
               "QUENDEL_CAPTURE": folder, "QUENDEL_CLOCK": "fixed:20", "LP_NUM_THREADS": "2"}
        result = subprocess.run([qdrun, str(assetlib.HERE / "turntable.bas")], env=env, capture_output=True, text=True)
        frames = [Path(folder) / f"frame_{k:06d}.png" for k in range(1, TURNS + 1)]
        if result.returncode != 0 or not all(f.exists() for f in frames):
            raise assetlib.AssetError(name, f"the turntable did not render: {result.stderr.strip()[-300:]}")
        return [Image.open(f).convert("RGB").resize((FRAME, FRAME), Image.LANCZOS) for f in frames]


def strip(name, frames):
    image = Image.new("RGB", (TURNS * FRAME, FRAME + LABEL), (60, 60, 70))
    for k, frame in enumerate(frames):
        image.paste(frame, (k * FRAME, LABEL))
    ImageDraw.Draw(image).text((4, 1), f"{name}: one turn in {TURNS} frames", fill=(240, 240, 240))
    return image


def contact_sheet(assets, target, strips):
    names = [e["name"] for e in assetlib.read_manifest()
             if e["status"] == "ready" and e["name"].endswith((".png", ".jpg"))]
    columns = 6
    rows = (len(names) + columns - 1) // columns
    below = rows * (CELL + LABEL)
    sheet = Image.new("RGB", (max(columns * CELL, TURNS * FRAME), below + sum(s.height for s in strips)), (60, 60, 70))
    for picture in strips:
        sheet.paste(picture, (0, below))
        below += picture.height
    draw = ImageDraw.Draw(sheet)
    for i, name in enumerate(names):
        picture = Image.open(assets / name).convert("RGBA")
        picture.thumbnail((CELL - 8, CELL - 8), Image.LANCZOS)
        x, y = (i % columns) * CELL, (i // columns) * (CELL + LABEL)
        back = checker(picture.size)
        back.paste(picture, (0, 0), picture)
        sheet.paste(back, (x + (CELL - picture.width) // 2, y + (CELL - picture.height) // 2))
        draw.text((x + 4, y + CELL), name, fill=(240, 240, 240))
    assetlib.save_png(sheet, target)


def audio_previews(assets, out):
    sounds = [str(assets / e["name"]) for e in assetlib.read_manifest()
              if e["kind"] in ("voice", "effect", "roll", "turn") and e["status"] == "ready"]
    joined = out / "sounds.wav"
    # Each sound then half a second of silence, all at 22050 Hz mono for one listen.
    parts = []
    for i, sound in enumerate(sounds):
        part = out / f"part{i:02}.wav"
        assetlib.run(Path(sound).name, "sox", "-R", sound, "-r", "22050", "-c", "1", str(part), "pad", "0", "0.5")
        parts.append(str(part))
    assetlib.run("sounds.wav", "sox", *parts, str(joined))
    for part in parts:
        Path(part).unlink()
    for song in ("SleighRide.mid", "winter.mid"):
        wav = out / (Path(song).stem + ".wav")
        assetlib.run(song, "fluidsynth", "-ni", "-F", str(wav), "-r", "22050", SOUNDFONT, str(assets / song))
        assetlib.run(song, "oggenc", "-Q", "-q", "2", "-o", str(wav.with_suffix(".ogg")), str(wav))
        wav.unlink()


def main():
    assets, out, qdrun = Path(sys.argv[1]), Path(sys.argv[2]), sys.argv[3]
    out.mkdir(parents=True, exist_ok=True)
    try:
        models = [e["name"] for e in assetlib.read_manifest() if e["kind"] == "model" and e["status"] == "ready"]
        strips = [strip(name, turntable(assets, qdrun, name)) for name in models]
        turntables = Image.new("RGB", (TURNS * FRAME, sum(s.height for s in strips)))
        for k, picture in enumerate(strips):
            turntables.paste(picture, (0, k * picture.height))
        assetlib.save_png(turntables, out / "turntables.png")
        contact_sheet(assets, out / "contact-sheet.png", strips)
        audio_previews(assets, out)
    except assetlib.AssetError as error:
        sys.exit(f"review: {error}")
    print(f"review: {out}/contact-sheet.png, {out}/turntables.png, {out}/sounds.wav, {out}/SleighRide.ogg, {out}/winter.ogg")


if __name__ == "__main__":
    main()
