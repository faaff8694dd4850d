#!/usr/bin/env python3
"""Extracts BSP maps from Debian's openarena-081-maps archive for the BSP tests.

Usage: extract_maps.py OUTDIR NAME...   (NAME without folder or extension, e.g. aggressor)
The maps stay in the build tree; the repository holds none of them.
"""
import os
import sys
import zipfile

ARCHIVE = "/usr/share/games/openarena/baseoa/pak1-maps.pk3"


def main():
    out, names = sys.argv[1], sys.argv[2:]
    if not os.path.exists(ARCHIVE):
        sys.exit(f"{ARCHIVE} is missing: run scripts/setup (package openarena-081-maps)")
    os.makedirs(out, exist_ok=True)
    with zipfile.ZipFile(ARCHIVE) as z:
        for name in names:
            target = os.path.join(out, name + ".bsp")
            data = z.read(f"maps/{name}.bsp")
            if not os.path.exists(target) or os.path.getsize(target) != len(data):
                with open(target, "wb") as f:
                    f.write(data)


if __name__ == "__main__":
    main()
