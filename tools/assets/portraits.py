#!/usr/bin/env python3
"""The eight characters' portraits and the menu header, rendered by our own engine: portraits.bas
builds each character from primitives and the header's snowy scene around the packed tree, and
runs headless on the fixed clock; here the captured frames are cropped, brought down to size,
lettered (the header) and kept clear of pure black (the 2D mask colour).
Usage: portraits.py OUTDIR QDRUN"""
import os
import subprocess
import tempfile
from pathlib import Path

import numpy as np
from PIL import Image, ImageDraw

import assetlib
from drawing import SCALE, font, lettering, no_black, star

PORTRAITS = [f"image{k:03}.jpg" for k in range(1, 9)]   # frames 1 to 8, characters 1 to 8
HEADER = "flurrow001.jpg"                                # frame 9
SKY = (30, 45, 100)


def render(out, qdrun, names):
    """The program's frames by entry name; a run that fails names the first entry it left out
    (the header, whose scene comes last, when every frame came)."""
    with tempfile.TemporaryDirectory() as folder:
        env = {**os.environ, "ASSETS": str(out), "QUENDEL_CAPTURE": folder, "QUENDEL_CLOCK": "fixed:20",
               "LP_NUM_THREADS": "2"}
        result = subprocess.run([qdrun, str(assetlib.HERE / "portraits.bas")], env=env, capture_output=True, text=True)
        paths = {name: Path(folder) / f"frame_{number:06d}.png" for number, name in enumerate(names, 1)}
        missing = [name for name, path in paths.items() if not path.exists()]
        if result.returncode != 0 or missing:
            raise assetlib.AssetError(missing[0] if missing else names[-1],
                                      f"portraits.bas did not render it: {result.stderr.strip()[-400:]}")
        return {name: Image.open(path).convert("RGB") for name, path in paths.items()}


def portrait(frame):
    return frame.crop((0, 0, 256, 256)).resize((63, 63), Image.LANCZOS)


def header(name, frame, rng):
    """Stars where the sky shows, and the compact central "Flurrow" logo over the scene."""
    scene = frame.crop((0, 0, 1024, 120))
    sky = np.all(np.abs(np.asarray(scene, int) - SKY) <= 2, axis=2)
    layer = Image.new("RGBA", (1024 * SCALE, 120 * SCALE), (0, 0, 0, 0))
    draw = ImageDraw.Draw(layer)
    for x, y in rng.uniform((0, 0), (1024, 70), (90, 2)):
        if sky[int(y), int(x)]:
            star(draw, (x * SCALE, y * SCALE), rng.uniform(3, 7) * SCALE, 1.0 * SCALE, 4, (255, 255, 220, 255), turn=0)
    lettering(layer, "Flurrow", font(name, "Lobster Two:bold:italic", 84), (512 * SCALE, 58 * SCALE),
              (255, 255, 255, 255), (150, 205, 255, 255), (20, 40, 110, 255), 4)
    small = layer.resize((1024, 120), Image.LANCZOS)
    return Image.alpha_composite(scene.convert("RGBA"), small)


def generate(out, qdrun):
    wanted = {e["name"] for e in assetlib.entries_for("portraits")}
    unknown = wanted - set(PORTRAITS) - {HEADER}
    if unknown:
        raise assetlib.AssetError(sorted(unknown)[0], "portraits.bas renders no picture for this entry")
    frames = render(out, qdrun, PORTRAITS + [HEADER])
    for name in PORTRAITS:
        assetlib.save_jpeg(no_black(portrait(frames[name])), out / name)
    rng = np.random.default_rng(assetlib.seed(HEADER))
    assetlib.save_jpeg(no_black(header(HEADER, frames[HEADER], rng)), out / HEADER)


if __name__ == "__main__":
    assetlib.main(generate)
