#!/usr/bin/env python3
"""Writes the small archives the game-library tests read, with the velmar tool.

Usage: make_fixtures.py VELMAR_TOOL OUTPUT_FOLDER

The pictures, sound and models are written here byte by byte (standard library only),
so the tests need none of the game's real assets. Models that the Q3D writer would
refuse (hostile texture names, lying chunk sizes, cut files) can only be made this way.
"""
import math
import os
import shutil
import struct
import subprocess
import sys
import zlib

GAME_KEY = "0A19C6D5E3B2F7A0C4E91"


def png(width, height, pixel):
    """An 8-bit RGBA PNG; pixel(x, y) gives (r, g, b, a)."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
            + chunk(b"IEND", b""))


def particle_frame(frame, u, v):
    """Alpha of frame 1..9 at (u, v), both -0.5..0.5 across the cell: white shapes
    inside a radius of 0.4 cell, so that no frame bleeds into its neighbour."""
    r = math.hypot(u, v)
    if r >= 0.4:
        return 0
    if frame == 5:  # smoke: a soft puff
        return int(255 * (1 - r / 0.4) ** 1.5)
    if frame == 7:  # spark: a six-armed star with a glow
        angle = math.atan2(v, u)
        arm = abs(math.cos(3 * angle)) ** 16
        glow = max(0.0, 1 - r / 0.18)
        return int(255 * min(1.0, max(glow, arm * (1 - r / 0.4))))
    if frame == 9:  # spray: a round droplet
        return 255 if r < 0.3 else int(255 * (0.4 - r) / 0.1)
    return int(160 * (1 - r / 0.4))  # the frames the game does not use: a plain disc


def particles_png():
    size, cell = 256, 256 / 3

    def pixel(x, y):
        column, row = int(x // cell), int(y // cell)
        u = (x + 0.5 - (column + 0.5) * cell) / cell
        v = (y + 0.5 - (row + 0.5) * cell) / cell
        return (255, 255, 255, particle_frame(row * 3 + column + 1, u, v))

    return png(size, size, pixel)


def wav(samples=2205, rate=22050):
    data = b"".join(struct.pack("<h", int(8000 * math.sin(i * 0.2))) for i in range(samples))
    return (b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVEfmt " + struct.pack("<IHHIIHH", 16, 1, 1, rate, rate * 2, 2, 16)
            + b"data" + struct.pack("<I", len(data)) + data)


# Q3D: chunks of a tag, an int32 content length and the content.
def chunk(tag, content, size=None):
    return tag + struct.pack("<i", len(content) if size is None else size) + content


def text(s):
    return s.encode("latin-1") + b"\0"


def texs_entry(name):
    return text(name) + struct.pack("<ii", 1, 2) + struct.pack("<5f", 0, 0, 1, 1, 0)


def brus(texture_index):
    return chunk(b"BRUS", struct.pack("<i", 1) + text("paint") + struct.pack("<5f", 1, 1, 1, 1, 0)
                 + struct.pack("<iii", 1, 0, texture_index))


def node():
    vertices = b"".join(struct.pack("<5f", *v) for v in [(0, 0, 0, 0, 0), (0, 1, 0, 0, 1), (1, 0, 0, 1, 0)])
    mesh = chunk(b"MESH", struct.pack("<i", -1) + chunk(b"VRTS", struct.pack("<iii", 0, 1, 2) + vertices)
                 + chunk(b"TRIS", struct.pack("<iiii", 0, 0, 1, 2)))
    return chunk(b"NODE", text("root") + struct.pack("<10f", 0, 0, 0, 1, 1, 1, 1, 0, 0, 0) + mesh)


def q3d(*parts):
    return chunk(b"QD3D", struct.pack("<i", 1) + b"".join(parts))


def models():
    tree = q3d(chunk(b"TEXS", texs_entry("bark.png") + texs_entry("Bark.png") + texs_entry("bark.png")), brus(0), node())
    hostile_names = ["../x", "a/b.png", "..\\x", "/abs.png", "c:d.png", "", "..", 'x"b.png', "bark.png"]
    evil = q3d(chunk(b"TEXS", b"".join(texs_entry(n) for n in hostile_names)), brus(0), node())
    texs = chunk(b"TEXS", texs_entry("bark.png"))
    return {
        "tree.q3d": tree,                                   # bark.png three times: extracted once
        "plain.q3d": q3d(brus(-1), node()),                 # no TEXS: the scan walks to the end
        "evil.q3d": evil,
        "lying.q3d": q3d(chunk(b"TEXS", texs_entry("bark.png"), size=0x7FFFFFF0)),
        "negative.q3d": q3d(chunk(b"BRUS", b"", size=-8), texs),
        "overshoot.q3d": q3d(chunk(b"TEXS", texs_entry("bark.png"), size=6), node()),
        "truncated.q3d": tree[:40],
        "nonul.q3d": q3d(chunk(b"TEXS", b"n" * 100000)),
        "skipped.q3d": q3d(chunk(b"BRUS", text("bark.png") * 3), texs, node()),  # names in other chunks are not textures
        "broken.q3d": b"this is no model at all",
        # The scans of the other two model kinds: an X text file names each texture on a
        # line of its own, a 3DS file holds NUL-ended names among binary data.
        "crate.x": b'xof 0302txt 0032\nMaterial {\n TextureFilename {\n  "bark.png";\n }\n TextureFilename {\n'
                   b'  "../x.png";\n }\n}\n',
        "crate.3ds": b"MM\x10\x00\x00bark.png\x00\x01\x02\nMM\x00a/b.png\x00\x01\x02\n",
    }


def main():
    tool, out = sys.argv[1], sys.argv[2]
    shutil.rmtree(out, ignore_errors=True)
    src = os.path.join(out, "src")
    os.makedirs(src)

    def write(name, data):
        with open(os.path.join(src, name), "wb") as f:
            f.write(data)
        return os.path.join(src, name)

    files = [
        write("image001.png", png(16, 16, lambda x, y: (200, 40 + x * 8, 60, 255))),
        write("Winner.png", png(32, 32, lambda x, y: (250, 200, 40, 255 if (x - 16) ** 2 + (y - 16) ** 2 < 200 else 0))),
        write("bark.png", png(16, 16, lambda x, y: (120, 80, 40, 255))),
        write("particles.png", particles_png()),
        write("hum.wav", wav()),
        write("broken.png", b"\x89PNG\r\n\x1a\n but nothing after the signature"),
        write("x", b"an entry named x\n"),
        write("b.png", png(4, 4, lambda x, y: (0, 0, 255, 255))),
    ]
    files += [write(name, data) for name, data in models().items()]
    # The game's archive is enciphered with its key, as "DATAS.VLM" is.
    subprocess.run([tool, "add", os.path.join(out, "assets.vlm"), *files, "--key", GAME_KEY, "--encrypt"], check=True,
                   stdout=subprocess.DEVNULL)
    # A packed entry enciphered with another key: the game's key cannot produce it.
    other = write("zeros.bin", bytes(4096))
    subprocess.run([tool, "add", os.path.join(out, "otherkey.vlm"), other, "--key", "NOT-THE-GAME-KEY", "--encrypt"],
                   check=True, stdout=subprocess.DEVNULL)
    shutil.rmtree(src)


if __name__ == "__main__":
    main()
