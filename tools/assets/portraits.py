#!/usr/bin/env python3
"""Flat drawings of the eight characters and the menu header. They stand in under the final file
names until our own engine renders the portraits; no pixel is pure black (the 2D mask colour)."""
import numpy as np
from PIL import Image, ImageDraw

import assetlib
from drawing import SCALE, finish, font, lettering, no_black, snowflake, star

SIDE = 63 * SCALE
INK = (24, 20, 28)


def disc(draw, cx, cy, r, fill, outline=INK, width=SCALE * 2):
    draw.ellipse((cx - r, cy - r, cx + r, cy + r), fill=fill, outline=outline, width=width)


def eyes(draw, cx, cy, gap, r=SCALE * 3):
    for dx in (-gap, gap):
        disc(draw, cx + dx, cy, r, INK, None, 0)


def snowman(d):   # Tinsel Tom
    disc(d, 126, 200, 70, (245, 248, 255))
    disc(d, 126, 100, 52, (245, 248, 255))
    eyes(d, 126, 90, 18)
    d.polygon([(126, 104), (170, 112), (126, 116)], fill=(250, 140, 30))
    d.rectangle((60, 146, 192, 160), fill=(230, 190, 40))
    d.rectangle((84, 20, 168, 56), fill=(40, 40, 60))


def sprout(d):
    disc(d, 126, 130, 90, (120, 190, 70))
    for k in range(5):
        d.arc((50 + k * 8, 60 + k * 6, 200 - k * 8, 210 - k * 6), 200, 340, fill=(70, 130, 40), width=8)
    eyes(d, 126, 130, 26)
    d.arc((96, 140, 156, 180), 20, 160, fill=INK, width=6)


def pudding(d):
    disc(d, 126, 140, 92, (110, 60, 40))
    d.polygon([(40, 110), (80, 70), (126, 86), (170, 66), (212, 110), (170, 100), (126, 118), (80, 100)],
              fill=(250, 250, 240))
    for cx in (110, 142):
        disc(d, cx, 48, 14, (200, 30, 40))
    d.ellipse((96, 30, 156, 60), outline=(40, 120, 50), width=8)
    eyes(d, 126, 150, 24)
    d.arc((100, 160, 152, 196), 20, 160, fill=(250, 240, 220), width=6)


def nutcracker(d):
    d.rectangle((70, 10, 182, 90), fill=(40, 40, 90))
    d.rectangle((70, 80, 182, 100), fill=(230, 190, 40))
    d.rectangle((80, 100, 172, 190), fill=(250, 215, 180), outline=INK, width=6)
    eyes(d, 126, 130, 22)
    d.rectangle((96, 160, 156, 190), fill=(250, 250, 250), outline=INK, width=4)
    d.rectangle((60, 190, 192, 252), fill=(200, 30, 40))


def robin(d):
    disc(d, 126, 136, 96, (140, 95, 60))
    disc(d, 126, 160, 58, (235, 80, 40), None, 0)
    eyes(d, 126, 96, 28)
    d.polygon([(112, 112), (140, 112), (126, 136)], fill=(240, 180, 40), outline=INK)


def yeti(d):
    for k in range(28):
        a = np.radians(k * 360 / 28)
        d.line([(126, 136), (126 + 110 * np.cos(a), 136 + 110 * np.sin(a))], fill=(235, 240, 250), width=18)
    disc(d, 126, 136, 90, (240, 244, 252))
    d.ellipse((76, 96, 176, 196), fill=(140, 170, 220))
    eyes(d, 126, 130, 20)
    d.rectangle((100, 160, 152, 176), fill=(250, 250, 250), outline=INK, width=4)


def gingerbread(d):
    d.polygon([(40, 150), (80, 120), (172, 120), (212, 150), (200, 170), (172, 160), (180, 252), (72, 252), (80, 160),
               (52, 170)], fill=(190, 110, 50))
    disc(d, 126, 76, 58, (190, 110, 50), None, 0)
    eyes(d, 126, 66, 20, r=8)
    d.arc((96, 76, 156, 116), 20, 160, fill=(250, 250, 250), width=6)
    for y in (150, 190, 226):
        disc(d, 126, y, 9, (220, 40, 60), None, 0)


def elf(d):
    d.polygon([(50, 100), (200, 100), (150, 10), (230, 20)], fill=(40, 150, 70), outline=INK)
    disc(d, 126, 150, 72, (250, 215, 180))
    d.polygon([(54, 140), (20, 110), (60, 170)], fill=(250, 215, 180), outline=INK)
    d.polygon([(198, 140), (232, 110), (192, 170)], fill=(250, 215, 180), outline=INK)
    eyes(d, 126, 140, 22)
    d.arc((100, 160, 152, 196), 20, 160, fill=INK, width=6)
    for cx in (70, 96):
        d.ellipse((cx - 18, 88, cx + 18, 108), fill=(30, 120, 50))
    disc(d, 84, 96, 9, (210, 20, 30), None, 0)


# Characters 1-8 in order, each on a background of its own.
CHARACTERS = {
    "image001.jpg": (snowman, (110, 160, 230)),
    "image002.jpg": (sprout, (240, 220, 120)),
    "image003.jpg": (pudding, (180, 220, 200)),
    "image004.jpg": (nutcracker, (200, 170, 230)),
    "image005.jpg": (robin, (170, 220, 120)),
    "image006.jpg": (yeti, (60, 80, 150)),
    "image007.jpg": (gingerbread, (250, 190, 200)),
    "image008.jpg": (elf, (240, 160, 90)),
}


def portrait(name):
    draw_character, background = CHARACTERS[name]
    image = Image.new("RGB", (SIDE, SIDE), background)
    draw_character(ImageDraw.Draw(image))
    return image.resize((63, 63), Image.LANCZOS)


def header(name, rng):
    """Night-blue sky, snowy hills, small trees and a compact central logo."""
    width, height = 1024 * SCALE, 120 * SCALE
    rows = np.linspace(0, 1, height)[:, None, None]
    sky = np.array([20, 30, 80]) * (1 - rows) + np.array([70, 100, 170]) * rows
    image = Image.fromarray(np.broadcast_to(sky, (height, width, 3)).astype(np.uint8)).convert("RGBA")
    draw = ImageDraw.Draw(image)
    for x, y in rng.uniform((0, 0), (width, height * 0.6), (70, 2)):
        star(draw, (x, y), rng.uniform(4, 9) * SCALE, 1.2 * SCALE, 4, (255, 255, 220, 255), turn=0)
    for layer, (base, colour) in enumerate([(0.72, (200, 215, 240)), (0.84, (240, 245, 255))]):
        xs = np.linspace(0, width, 60)
        ys = height * (base + 0.08 * np.sin(xs / width * np.pi * (5 + layer * 3) + layer))
        draw.polygon([(0, height)] + list(zip(xs, ys)) + [(width, height)], fill=colour)
        for x in rng.uniform(0, width, 10 + layer * 6):
            if abs(x - width / 2) < 230 * SCALE:
                continue  # the logo keeps its ground clear
            y = height * (base + 0.08 * np.sin(x / width * np.pi * (5 + layer * 3) + layer))
            h = (26 + layer * 12) * SCALE
            draw.polygon([(x, y - h), (x - h * 0.4, y), (x + h * 0.4, y)], fill=(30, 110 - layer * 20, 60))
    for x, y in rng.uniform((0, 0), (width, height), (40, 2)):
        snowflake(draw, (x, y), rng.uniform(3, 7) * SCALE, (240, 245, 255, 255), SCALE)
    lettering(image, "Flurrow", font(name, "Lobster Two:bold:italic", 84), (width // 2, 58 * SCALE),
              (255, 255, 255, 255), (150, 205, 255, 255), (20, 40, 110, 255), 4)
    return finish(image)


def generate(out):
    for entry in assetlib.entries_for("portraits"):
        name = entry["name"]
        if name in CHARACTERS:
            image = portrait(name)
        elif name == "flurrow001.jpg":
            image = header(name, np.random.default_rng(assetlib.seed(name)))
        else:
            raise assetlib.AssetError(name, "no drawing for this picture entry")
        assetlib.save_jpeg(no_black(image), out / name)


if __name__ == "__main__":
    assetlib.main(generate)
