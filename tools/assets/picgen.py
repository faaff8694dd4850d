#!/usr/bin/env python3
"""Sprites and textures: the title, the result signs, shadow, ribbon, particles, the power-up
brush and the tree's textures. Sprites keep real alpha; every texture is a power of two."""
import numpy as np
from PIL import Image, ImageDraw, ImageFilter

import assetlib
from drawing import (SCALE, canvas, finish, font, lettering, radial, snowflake, star)

S = SCALE
ICE_TOP, ICE_BOTTOM, NAVY = (255, 255, 255, 255), (150, 205, 255, 255), (20, 40, 110, 255)


def title(name, rng):
    image, draw = canvas(512, 128)
    top, _ = lettering(image, "Flurrow!", font(name, "Lobster Two:bold:italic", 92), (256 * S, 60 * S),
                       ICE_TOP, ICE_BOTTOM, NAVY, 5)
    # Snow caps along the tops of the letters, then a few sparkles.
    for x in rng.uniform(70, 440, 14):
        r = rng.uniform(5, 9) * S
        y = top + rng.uniform(6, 16) * S
        draw.ellipse((x * S - 2 * r, y - r, x * S + 2 * r, y + r * 0.8), fill=(255, 255, 255, 235))
    for x, y in rng.uniform((30, 14), (490, 114), (9, 2)):
        star(draw, (x * S, y * S), 7 * S, 1.5 * S, 4, (255, 255, 230, 230), turn=0)
    return finish(image)


def sign(name, rng, text, colour_top, colour_bottom, outline, backdrop, size=256, text_size=62):
    image, draw = canvas(size, size)
    backdrop(draw, size * S)
    lettering(image, text, font(name, "Comic Neue:bold", text_size), (size * S // 2, size * S * 0.55),
              colour_top, colour_bottom, outline, 5)
    return finish(image)


def gold_star(draw, side):
    star(draw, (side / 2, side / 2), side * 0.48, side * 0.2, 5, (255, 200, 40, 255), (150, 90, 10, 255), 4 * S)
    star(draw, (side / 2, side / 2), side * 0.36, side * 0.15, 5, (255, 230, 110, 255))


def rosette(draw, side):
    c = side / 2
    for k in range(2):
        x = c + (k * 2 - 1) * side * 0.12
        draw.polygon([(x - 22 * S, c), (x + 22 * S, c), (x + (k * 2 - 1) * 30 * S, side * 0.97),
                      (x, side * 0.88), (x - (k * 2 - 1) * 20 * S, side * 0.97)], fill=(40, 90, 200, 255))
    star(draw, (c, c * 0.9), side * 0.44, side * 0.36, 24, (60, 120, 230, 255), (20, 50, 130, 255), 3 * S)
    draw.ellipse((c - side * 0.3, c * 0.9 - side * 0.3, c + side * 0.3, c * 0.9 + side * 0.3),
                 fill=(230, 240, 255, 255), outline=(40, 90, 200, 255), width=5 * S)


def candy_canes(draw, side):
    for flip in (1, -1):
        cane = Image.new("RGBA", (int(side), int(side)), (0, 0, 0, 0))
        d = ImageDraw.Draw(cane)
        w = int(side * 0.075)
        path = [(side * 0.5, side * 0.95), (side * 0.5, side * 0.3)]
        d.line(path, fill=(255, 255, 255, 255), width=w)
        d.arc((side * 0.5, side * 0.12, side * 0.78, side * 0.44), 180, 360, fill=(255, 255, 255, 255), width=w)
        for k in range(9):
            y = side * (0.35 + k * 0.07)
            d.line([(side * 0.5 - w / 2, y + w / 2), (side * 0.5 + w / 2, y - w / 2)], fill=(220, 30, 40, 255), width=w // 2)
        if flip < 0:
            cane = cane.transpose(Image.FLIP_LEFT_RIGHT)  # hook the other way, leaning the other way
        cane = cane.rotate(flip * 28, resample=Image.BICUBIC)
        draw._image.alpha_composite(cane)


def snowflakes(draw, side, rng=np.random.default_rng(7)):
    for x, y in rng.uniform(0.08, 0.92, (14, 2)):
        snowflake(draw, (x * side, y * side), rng.uniform(0.03, 0.06) * side, (220, 235, 255, 220), 2 * S)


def shadow(name, rng):
    alpha = radial(128, 0.0, 0.98) * 0.8 * 255
    image = np.zeros((128, 128, 4), np.uint8)
    image[..., :3] = (90, 90, 120)  # grey-blue, so the parcel colour tinting it still shows
    image[..., 3] = np.round(alpha).astype(np.uint8)
    return Image.fromarray(image, "RGBA")


def ribbon(name, rng):
    image, draw = canvas(128, 128)
    red, dark, gold = (210, 30, 40, 255), (130, 15, 25, 255), (255, 210, 80, 255)
    knot = (64 * S, 58 * S)  # near 45% of the height, where the cube's top shows it
    for side in (-1, 1):
        draw.polygon([(knot[0] + side * 8 * S, 64 * S), (knot[0] + side * 30 * S, 122 * S),
                      (knot[0] + side * 14 * S, 114 * S), (knot[0] + side * 2 * S, 66 * S)], fill=dark)
        draw.ellipse((knot[0] + (side * 56 - 26) * S if side > 0 else knot[0] - 60 * S, 20 * S,
                      knot[0] + 60 * S if side > 0 else knot[0] - 4 * S, 70 * S), fill=red, outline=dark, width=3 * S)
        draw.ellipse((knot[0] + side * 22 * S - 10 * S, 34 * S, knot[0] + side * 22 * S + 10 * S, 54 * S), fill=dark)
        draw.arc((knot[0] + side * 30 * S - 22 * S, 26 * S, knot[0] + side * 30 * S + 22 * S, 60 * S),
                 200, 300, fill=gold, width=3 * S)
    draw.ellipse((knot[0] - 13 * S, knot[1] - 13 * S, knot[0] + 13 * S, knot[1] + 13 * S), fill=red, outline=dark, width=3 * S)
    draw.ellipse((knot[0] - 6 * S, knot[1] - 9 * S, knot[0] + 2 * S, knot[1] - 3 * S), fill=gold)
    return finish(image)


def particles(name, rng):
    """3x3 cells, white RGB, the shape in alpha, each shape inside 0.4 of a cell from its centre."""
    cell = 256 // 3
    alpha = np.zeros((256, 256))
    axis = (np.arange(cell) + 0.5) / cell * 2 - 1
    x, y = np.meshgrid(axis, axis)
    r, a = np.hypot(x, y), np.arctan2(y, x)
    smooth = np.clip(1 - r / 0.8, 0, 1)  # 0.8 of the half cell = 0.4 of the cell
    puff_noise = np.asarray(Image.fromarray((rng.random((12, 12)) * 255).astype(np.uint8)).resize(
        (cell, cell), Image.BICUBIC), float) / 255
    shapes = [
        smooth ** 2,                                     # 1 soft dot
        smooth ** 0.6,                                   # 2 hard dot
        (np.abs(np.cos(2 * a)) ** 8 * smooth + smooth ** 4).clip(0, 1),  # 3 four-point glint
        (smooth ** 1.5 * (0.6 + 0.4 * puff_noise)),      # 4 puff variant
        (smooth ** 1.2 * (0.4 + 0.6 * puff_noise)).clip(0, 1),  # 5 smoke: a soft noise puff
        ((np.abs(np.cos(3 * a)) ** 20) * smooth ** 0.8),  # 6 thin six-armed flake
        ((np.abs(np.cos(3 * a)) ** 10) * smooth ** 0.7 + 0.8 * smooth ** 6).clip(0, 1),  # 7 spark: flake-star with glow
        (np.clip(1 - np.abs(r - 0.5) / 0.15, 0, 1) * (r < 0.8)),  # 8 ring
        (np.clip(1 - r / 0.55, 0, 1) ** 0.4 * (1 - 0.3 * np.clip((x + y + 0.6), 0, 1) ** 2 * (r < 0.3))),  # 9 spray droplet
    ]
    for index, shape in enumerate(shapes):
        row, col = divmod(index, 3)
        alpha[row * cell:(row + 1) * cell, col * cell:(col + 1) * cell] = shape
    image = np.full((256, 256, 4), 255, np.uint8)
    image[..., 3] = np.round(np.clip(alpha, 0, 1) * 255).astype(np.uint8)
    return Image.fromarray(image, "RGBA")


def power_ups(name, rng):
    """Stars and candy swirls on black, drawn with wrap-around so the brush tiles seamlessly."""
    side = 256 * S
    image = Image.new("RGB", (side, side), (0, 0, 0))
    draw = ImageDraw.Draw(image)
    colours = [(255, 210, 60), (255, 80, 90), (90, 220, 140), (110, 170, 255), (255, 255, 255)]
    for i, (x, y) in enumerate(rng.uniform(0, side, (14, 2))):
        for dx in (-side, 0, side):
            for dy in (-side, 0, side):
                c = (x + dx, y + dy)
                if i % 2:
                    star(draw, c, 22 * S, 9 * S, 5, colours[i % 5], turn=rng.uniform(0, 72))
                else:
                    for k in range(3):
                        draw.arc((c[0] - (18 - 5 * k) * S, c[1] - (18 - 5 * k) * S, c[0] + (18 - 5 * k) * S,
                                  c[1] + (18 - 5 * k) * S), k * 90, k * 90 + 270, fill=colours[(i + k) % 5], width=4 * S)
    return image.resize((256, 256), Image.LANCZOS)


def needles(name, rng):
    """Green needle strokes along twigs on pure black, the tree's mask; needles stay at 8 or above."""
    side = 256 * S
    image = Image.new("RGB", (side, side), (0, 0, 0))
    draw = ImageDraw.Draw(image)
    for _ in range(26):
        x0, y0 = rng.uniform(0, side, 2)
        angle = rng.uniform(0, np.pi * 2)
        length = rng.uniform(0.2, 0.45) * side
        for t in np.linspace(0, 1, 40):
            px, py = x0 + np.cos(angle) * length * t, y0 + np.sin(angle) * length * t
            for side_sign in (-1, 1):
                b = angle + side_sign * rng.uniform(0.6, 1.1)
                n = rng.uniform(10, 22) * S
                green = (int(rng.uniform(20, 60)), int(rng.uniform(90, 170)), int(rng.uniform(30, 70)))
                draw.line([(px, py), (px + np.cos(b) * n, py + np.sin(b) * n)], fill=green, width=S + 1)
        draw.line([(x0, y0), (x0 + np.cos(angle) * length, y0 + np.sin(angle) * length)], fill=(70, 50, 30), width=2 * S)
    small = np.asarray(image.resize((256, 256), Image.LANCZOS)).astype(int)
    # Downsampling leaves faint rims: anything faint becomes mask, anything else stays visible.
    lit = small.max(axis=2) >= 24
    small[~lit] = 0
    small[lit] = np.maximum(small[lit], 8)
    return Image.fromarray(small.astype(np.uint8))


def bark(name, rng):
    """Tileable bark: periodic noise stretched along the trunk, in browns."""
    field = np.zeros((128, 128))
    for octave, weight in ((4, 1.0), (8, 0.5), (16, 0.25), (32, 0.12)):
        coarse = rng.random((octave, octave * 4 // 4))
        tiled = np.tile(coarse, (3, 3))
        big = np.asarray(Image.fromarray((tiled * 255).astype(np.uint8)).resize(
            (128 * 3, 128 * 3), Image.BICUBIC), float)[128:256, 128:256] / 255
        field += weight * big
    stripes = 0.5 + 0.5 * np.sin(np.arange(128)[None, :] / 128 * 2 * np.pi * 6 + field * 6)
    shade = (0.55 + 0.45 * stripes * field / field.max())[..., None]
    brown = np.array([110, 72, 40]) * shade + 12
    return Image.fromarray(np.clip(brown, 0, 255).astype(np.uint8))


PICTURES = {
    "flurrowtitle001.png": title,
    "Winner.png": lambda n, r: sign(n, r, "WINNER!", (255, 255, 220, 255), (255, 170, 30, 255), (120, 40, 10, 255), gold_star, text_size=54),
    "loser.png": lambda n, r: sign(n, r, "Nice try!", (255, 255, 255, 255), (170, 210, 255, 255), (20, 50, 130, 255), rosette, text_size=44),
    "Draw.png": lambda n, r: sign(n, r, "DRAW!", (255, 255, 255, 255), (255, 200, 200, 255), (160, 20, 30, 255), candy_canes),
    "gameover.png": lambda n, r: sign(n, r, "GAME\nOVER", (255, 120, 110, 255), (200, 20, 30, 255), (255, 255, 255, 255), snowflakes, size=512, text_size=130),
    "shadow001.png": shadow,
    "ribbon.png": ribbon,
    "particles.png": particles,
    "TexturePowerUps.jpg": power_ups,
    "xmastree_needles.png": needles,
    "xmastree_bark.jpg": bark,
}


def generate(out):
    for entry in assetlib.entries_for("pictures"):
        name = entry["name"]
        if name not in PICTURES:
            raise assetlib.AssetError(name, "no drawing for this picture entry")
        image = PICTURES[name](name, np.random.default_rng(assetlib.seed(name)))
        if name.endswith(".png"):
            assetlib.save_png(image, out / name)
        else:
            assetlib.save_jpeg(image, out / name)


if __name__ == "__main__":
    assetlib.main(generate)
