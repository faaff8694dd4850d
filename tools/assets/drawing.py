"""Drawing helpers the picture generators share: fonts from the system, lettering with an outline,
soft blobs, stars, and the 4x supersampling that smooths every edge."""
import subprocess

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

import assetlib

SCALE = 4


def font(entry, family, size):
    """A Debian font by fontconfig name; a missing one stops the build naming the entry."""
    assetlib.need_tool("fc-match", entry)
    path = subprocess.run(["fc-match", "-f", "%{file}", family], capture_output=True, text=True).stdout
    if not path or family.split(":")[0].lower() not in subprocess.run(
            ["fc-match", "-f", "%{family}", family], capture_output=True, text=True).stdout.lower():
        raise assetlib.AssetError(entry, f"the font '{family}' is not installed (scripts/setup)")
    return ImageFont.truetype(path, size * SCALE)


def canvas(width, height, colour=(0, 0, 0, 0)):
    """A supersampled RGBA canvas; finish() brings it down to the final size."""
    image = Image.new("RGBA", (width * SCALE, height * SCALE), colour)
    return image, ImageDraw.Draw(image)


def finish(image):
    return image.resize((image.width // SCALE, image.height // SCALE), Image.LANCZOS)


def lettering(image, text, face, centre, fill_top, fill_bottom, outline, stroke, shadow=True):
    """Text with a vertical gradient fill, an outline and a soft drop shadow."""
    draw = ImageDraw.Draw(image)
    box = draw.textbbox((0, 0), text, font=face, stroke_width=stroke * SCALE, anchor="mm")
    mask = Image.new("L", image.size, 0)
    ImageDraw.Draw(mask).text(centre, text, font=face, anchor="mm", fill=255)
    outer = Image.new("L", image.size, 0)
    ImageDraw.Draw(outer).text(centre, text, font=face, anchor="mm", fill=255,
                               stroke_width=stroke * SCALE, stroke_fill=255)
    if shadow:
        blur = outer.filter(ImageFilter.GaussianBlur(3 * SCALE)).point(lambda v: v * 0.6)
        shade = Image.new("RGBA", image.size, (20, 30, 60, 0))
        shade.putalpha(blur.transform(image.size, Image.AFFINE, (1, 0, -2 * SCALE, 0, 1, -3 * SCALE)))
        image.alpha_composite(shade)
    image.paste(Image.new("RGBA", image.size, outline), (0, 0), outer)
    top, bottom = centre[1] + box[1], centre[1] + box[3]
    rows = np.clip((np.arange(image.height) - top) / max(1, bottom - top), 0, 1)[:, None, None]
    gradient = (np.array(fill_top) * (1 - rows) + np.array(fill_bottom) * rows).astype(np.uint8)
    gradient = np.broadcast_to(gradient, (image.height, image.width, 4)).copy()
    image.paste(Image.fromarray(gradient, "RGBA"), (0, 0), mask)
    return top, bottom


def star(draw, centre, outer, inner, points, fill, outline=None, width=0, turn=-90):
    cx, cy = centre
    corners = []
    for i in range(points * 2):
        radius = outer if i % 2 == 0 else inner
        angle = np.radians(turn + i * 180 / points)
        corners.append((cx + radius * np.cos(angle), cy + radius * np.sin(angle)))
    draw.polygon(corners, fill=fill, outline=outline, width=width)


def snowflake(draw, centre, radius, fill, width):
    cx, cy = centre
    for k in range(6):
        a = np.radians(k * 60)
        end = (cx + radius * np.cos(a), cy + radius * np.sin(a))
        draw.line([centre, end], fill=fill, width=width)
        for along in (0.55,):
            px, py = cx + radius * along * np.cos(a), cy + radius * along * np.sin(a)
            for side in (-1, 1):
                b = a + side * np.radians(40)
                draw.line([(px, py), (px + radius * 0.3 * np.cos(b), py + radius * 0.3 * np.sin(b))],
                          fill=fill, width=width)


def radial(size, inner=0.0, outer=1.0):
    """0..1 smoothstep falloff from the centre of a square: 1 inside inner, 0 beyond outer."""
    axis = (np.arange(size) + 0.5) / size * 2 - 1
    distance = np.hypot(*np.meshgrid(axis, axis))
    t = np.clip((outer - distance) / (outer - inner), 0, 1)
    return t * t * (3 - 2 * t)


def no_black(image, floor=16):
    """Lifts every channel to at least floor: pure black is the 2D mask colour."""
    return Image.fromarray(np.maximum(np.asarray(image.convert("RGB")), floor).astype(np.uint8))
