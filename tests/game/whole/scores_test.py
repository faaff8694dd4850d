#!/usr/bin/env python3
"""The best-scores file, case by case: each case prepares a fresh folder (a missing,
short, long, negative, read-only or directory "SCORES.INI"), runs scores_file.bas there
with one game, and checks what it read and the bytes it left, both computed here from
the rules (ReadInt at the end of a file gives the bytes read, zero-filled; the rows of
the characters the players chose take the last score, the higher best and the higher
parcel count; player 2 after player 1), never by the game's code.

Usage: scores_test.py FORM HOST MODULE   (FORM debug: HOST is qdrun and the log is
checked too; FORM release: HOST is the launcher, whose log is discarded)."""
import os
import random
import stat
import struct
import subprocess
import sys
import tempfile

NAMES = ["Tinsel Tom", "Sprout", "Pudding", "Nutcracker", "Robin Red", "Yeti", "Gingerbread", "Holly Jolly"]


def read_values(data):
    """24 values as ReadInt gives them from the first 96 bytes."""
    data = data[:96]
    values = []
    for i in range(24):
        chunk = data[4 * i:4 * i + 4]
        values.append(struct.unpack("<i", chunk.ljust(4, b"\0"))[0])
    return values


def record(values, name, score, delivered):
    if name not in NAMES:
        return
    row = 3 * NAMES.index(name)
    values[row] = score
    if delivered > values[row + 2]:
        values[row + 2] = delivered
    if values[row + 1] < score:
        values[row + 1] = score


def packed(values):
    return struct.pack("<24i", *values)


rng = random.Random(22)
some = [rng.randrange(-10**6, 10**6) for _ in range(24)]
negative = some[:]
negative[4] = -500  # Sprout's best is below any score
parcels = some[:]
parcels[8] = 7  # Pudding's best parcels

# name, what the folder holds before, game (name1, score1, delivered1, name2, score2, delivered2), writable
CASES = [
    ("missing", None, ("Tinsel Tom", 1500, 3, "No player 2", 0, 0), True),
    ("short50", bytes(rng.randrange(256) for _ in range(50)), ("Yeti", 2500, 4, "No player 2", 0, 0), True),
    ("negative", packed(negative), ("Sprout", 120, 1, "No player 2", 0, 0), True),
    ("zeroparcels", packed(parcels), ("Pudding", 40, 0, "No player 2", 0, 0), True),
    ("long130", packed(some) + b"extra bytes after the table, not ours to keep", ("Robin Red", 900, 2, "No player 2", 0, 0), True),
    ("sameplayer", packed(some), ("Gingerbread", 3000, 5, "Gingerbread", 1000, 9), True),
    ("noplayer", packed(some), ("No player 1", 700, 1, "No player 2", 800, 2), True),
    ("directory", "dir", ("Holly Jolly", 100, 1, "No player 2", 0, 0), True),
    ("readonly", packed(some), ("Nutcracker", 10**7, 9, "No player 2", 0, 0), False),
]


def run_case(form, host, module, name, before, game, writable):
    folder = tempfile.mkdtemp(prefix="scores-" + name + "-")
    path = os.path.join(folder, "SCORES.INI")
    if before == "dir":
        os.mkdir(path)
    elif before is not None:
        with open(path, "wb") as f:
            f.write(before)
        if not writable:
            os.chmod(path, stat.S_IRUSR | stat.S_IRGRP)
    command = [host, module] if form == "debug" else [host, "--module", module]
    env = dict(os.environ, TEMP="", DISPLAY="", WAYLAND_DISPLAY="")
    result = subprocess.run(command + ["|".join(str(v) for v in game)], cwd=folder, env=env,
                            capture_output=True, text=True, timeout=60)
    problems = []
    if result.returncode != 0:
        problems.append(f"exit status {result.returncode}: {result.stderr.strip()[:300]}")
    expected = read_values(before) if isinstance(before, bytes) else [0] * 24
    if form == "debug":
        line = next((l for l in result.stdout.splitlines() if l.startswith("read")), "")
        if line != "read " + " ".join(str(v) for v in expected):
            problems.append(f"read {line!r}, expected {expected}")
    record(expected, *game[0:3])
    record(expected, *game[3:6])
    if before == "dir":
        if not os.path.isdir(path):
            problems.append("the directory SCORES.INI is gone")
    else:
        with open(path, "rb") as f:
            after = f.read()
        want = before if not writable else packed(expected)
        if after != want:
            problems.append(f"file holds {len(after)} bytes {read_values(after)}, expected {len(want)} bytes {read_values(want)}")
    left = sorted(set(os.listdir(folder)) - {"SCORES.INI"})
    if left:
        problems.append(f"left behind: {left}")
    os.chmod(path, stat.S_IRWXU) if os.path.exists(path) else None
    subprocess.run(["rm", "-rf", folder])
    return problems


def main():
    form, host, module = sys.argv[1:4]
    failed = 0
    for name, before, game, writable in CASES:
        problems = run_case(form, host, module, name, before, game, writable)
        print(("FAIL " if problems else "ok   ") + name + "".join("\n     " + p for p in problems))
        failed += bool(problems)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
