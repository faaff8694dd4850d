#!/usr/bin/env python3
"""Review for a person: a contact sheet of every picture (on a checkerboard, so alpha shows) and
audio previews (voices and effects joined into one Ogg, each song rendered with fluidsynth).
Usage: review.py ASSET_DIR OUT_DIR"""
import subprocess
import sys
from pathlib import Path

from PIL import Image, ImageDraw

import assetlib

CELL, LABEL = 160, 14
SOUNDFONT = "/usr/share/sounds/sf2/TimGM6mb.sf2"


def checker(size):
    tile = Image.new("RGB", size, (200, 200, 200))
    draw = ImageDraw.Draw(tile)
    for y in range(0, size[1], 8):
        for x in range((y // 8) % 2 * 8, size[0], 16):
            draw.rectangle((x, y, x + 7, y + 7), fill=(150, 150, 150))
    return tile


def contact_sheet(assets, target):
    names = [e["name"] for e in assetlib.read_manifest()
             if e["status"] == "ready" and e["name"].endswith((".png", ".jpg"))]
    columns = 6
    rows = (len(names) + columns - 1) // columns
    sheet = Image.new("RGB", (columns * CELL, rows * (CELL + LABEL)), (60, 60, 70))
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
    assets, out = Path(sys.argv[1]), Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    try:
        contact_sheet(assets, out / "contact-sheet.png")
        audio_previews(assets, out)
    except assetlib.AssetError as error:
        sys.exit(f"review: {error}")
    print(f"review: {out}/contact-sheet.png, {out}/sounds.wav, {out}/SleighRide.ogg, {out}/winter.ogg")


if __name__ == "__main__":
    main()
