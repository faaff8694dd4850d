#!/usr/bin/env python3
"""Runs one asset step only when the hash of its inputs changed: a touched file, a relinked tool
that writes the same bytes, or a fresh checkout with old timestamps does not regenerate anything.
The stamp holds the SHA-256 of the command and of every input's name and content; it is touched
either way, so the build's own timestamps stay satisfied.
Usage: cached.py STAMP [--outputs FILE...] [--generator NAME --outdir DIR] --inputs FILE... -- COMMAND..."""
import argparse
import hashlib
import subprocess
import sys
from pathlib import Path

import assetlib


def digest(command, inputs):
    hasher = hashlib.sha256("\0".join(command).encode())
    for name in sorted(inputs):
        hasher.update(b"\0" + name.encode() + b"\0")
        with open(name, "rb") as file:
            for block in iter(lambda: file.read(1 << 20), b""):
                hasher.update(block)
    return hasher.hexdigest()


def main():
    split = sys.argv.index("--")
    parser = argparse.ArgumentParser()
    parser.add_argument("stamp", type=Path)
    parser.add_argument("--inputs", nargs="*", default=[])
    parser.add_argument("--outputs", nargs="*", default=[])
    parser.add_argument("--generator")
    parser.add_argument("--outdir", type=Path)
    args = parser.parse_args(sys.argv[1:split])
    command = sys.argv[split + 1:]
    outputs = [Path(o) for o in args.outputs]
    if args.generator:
        outputs += [args.outdir / e["name"] for e in assetlib.entries_for(args.generator)]
    wanted = digest(command, args.inputs)
    if args.stamp.exists() and args.stamp.read_text().strip() == wanted and all(o.exists() for o in outputs):
        args.stamp.touch()
        print(f"{args.stamp.stem}: inputs unchanged, kept")
        return
    args.stamp.unlink(missing_ok=True)
    result = subprocess.run(command)
    if result.returncode != 0:
        sys.exit(result.returncode)
    args.stamp.parent.mkdir(parents=True, exist_ok=True)
    args.stamp.write_text(wanted + "\n")


if __name__ == "__main__":
    main()
