#!/usr/bin/env python3
"""The toolkit's built-in pictures as Data lines for game/qgf/pictures.bas: pointers 0-7,
window icons 50-55 and slider backgrounds 800-802. Each picture is its number, width, height,
then ARGB values column by column, as the toolkit reads them. Outlines are near-black, because
black is the toolkit's mask colour.  Usage: qgfpics.py OUTPUT.bas"""
import sys
from pathlib import Path

import numpy as np
from PIL import Image, ImageDraw

from drawing import snowflake, star

OUTLINE, WHITE = (8, 8, 8, 255), (250, 250, 250, 255)


def picture(size, paint):
    image = Image.new("RGBA", size, (0, 0, 0, 0))
    paint(ImageDraw.Draw(image))
    return image


def arrow(d, fill=WHITE):
    d.polygon([(1, 1), (1, 22), (7, 17), (11, 26), (15, 24), (11, 16), (18, 16)], fill=fill, outline=OUTLINE)


POINTERS = [
    arrow,
    lambda d: (d.rectangle((10, 12, 22, 28), fill=WHITE, outline=OUTLINE), d.rectangle((10, 2, 13, 14), fill=WHITE, outline=OUTLINE)),
    lambda d: (d.polygon([(8, 2), (24, 2), (16, 16)], fill=(230, 200, 120, 255), outline=OUTLINE),
               d.polygon([(8, 30), (24, 30), (16, 16)], fill=(230, 200, 120, 255), outline=OUTLINE)),
    lambda d: (d.line([(16, 2), (16, 30)], fill=OUTLINE, width=3), d.line([(2, 16), (30, 16)], fill=OUTLINE, width=3),
               d.line([(16, 3), (16, 29)], fill=WHITE), d.line([(3, 16), (29, 16)], fill=WHITE)),
    lambda d: (d.line([(16, 4), (16, 28)], fill=OUTLINE, width=3), d.line([(11, 4), (21, 4)], fill=OUTLINE, width=3),
               d.line([(11, 28), (21, 28)], fill=OUTLINE, width=3)),
    lambda d: [d.polygon(p, fill=WHITE, outline=OUTLINE) for p in
               ([(16, 1), (22, 8), (10, 8)], [(16, 31), (22, 24), (10, 24)], [(1, 16), (8, 10), (8, 22)], [(31, 16), (24, 10), (24, 22)])],
    lambda d: (d.line([(4, 4), (28, 28)], fill=OUTLINE, width=4), d.polygon([(2, 2), (12, 2), (2, 12)], fill=WHITE, outline=OUTLINE),
               d.polygon([(30, 30), (20, 30), (30, 20)], fill=WHITE, outline=OUTLINE)),
    lambda d: (arrow(d, (220, 40, 50, 255)), snowflake(d, (24, 24), 6, (250, 250, 250, 255), 1)),
]

ICONS = [
    lambda d: (d.ellipse((0, 0, 15, 15), fill=(40, 90, 210, 255), outline=OUTLINE), d.rectangle((7, 6, 8, 12), fill=WHITE), d.point((7, 3), WHITE), d.point((8, 3), WHITE)),
    lambda d: (d.rectangle((1, 4, 14, 13), fill=(240, 200, 80, 255), outline=OUTLINE), d.rectangle((1, 2, 6, 4), fill=(240, 200, 80, 255), outline=OUTLINE)),
    lambda d: [d.ellipse((x, y, x + 5, y + 5), fill=c) for x, y, c in
               ((1, 1, (220, 40, 40, 255)), (9, 1, (40, 180, 60, 255)), (1, 9, (40, 90, 220, 255)), (9, 9, (240, 210, 50, 255)))],
    lambda d: (d.rectangle((1, 1, 14, 14), fill=(60, 80, 160, 255), outline=OUTLINE), d.rectangle((4, 1, 11, 6), fill=WHITE), d.rectangle((3, 9, 12, 14), fill=(200, 200, 210, 255))),
    lambda d: snowflake(d, (7.5, 7.5), 7, (120, 190, 255, 255), 1),
    lambda d: (d.polygon([(8, 0), (15, 15), (0, 15)], fill=(250, 200, 40, 255), outline=OUTLINE), d.rectangle((7, 5, 8, 10), fill=OUTLINE), d.point((7, 13), OUTLINE)),
]


def slider(top, bottom):
    def paint(d):
        for y in range(16):
            t = y / 15
            d.line([(0, y), (7, y)], fill=tuple(int(a * (1 - t) + b * t) for a, b in zip(top, bottom)) + (255,))
    return paint


SLIDERS = [slider((90, 110, 160), (200, 215, 240)), slider((150, 40, 50), (240, 140, 140)), slider((40, 120, 60), (160, 230, 170))]


def data_lines(number, image):
    pixels = np.asarray(image.convert("RGBA")).astype(np.uint32)
    argb = (pixels[..., 3] << 24) | (pixels[..., 0] << 16) | (pixels[..., 1] << 8) | pixels[..., 2]
    values = [f"${v:08X}" for v in argb.T.flatten()]  # column by column
    lines = [f"Data {number}, {image.width}, {image.height}"]
    lines += ["Data " + ", ".join(values[i:i + 16]) for i in range(0, len(values), 16)]
    return lines


def main():
    pictures = [(n, picture((32, 32), p)) for n, p in enumerate(POINTERS)]
    pictures += [(50 + n, picture((16, 16), p)) for n, p in enumerate(ICONS)]
    pictures += [(800 + n, picture((8, 16), p)) for n, p in enumerate(SLIDERS)]
    lines = ["; The toolkit's built-in pictures: number, width, height, then ARGB column by column.",
             "; Written by tools/assets/qgfpics.py; edit that, not this file.", ".qgfpictures"]
    for number, image in pictures:
        lines += data_lines(number, image)
    lines.append("Data -1")
    Path(sys.argv[1]).parent.mkdir(parents=True, exist_ok=True)
    Path(sys.argv[1]).write_text("\n".join(lines) + "\n", encoding="ascii")


if __name__ == "__main__":
    main()
