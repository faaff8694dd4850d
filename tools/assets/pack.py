#!/usr/bin/env python3
"""Packs every ready manifest entry into a fresh archive, enciphered with the game key, then
runs the manifest check over it: a failed rule stops the build with the entry's name.
Usage: pack.py ASSET_DIR ARCHIVE VELMAR"""
import subprocess
import sys
from pathlib import Path

import assetlib
import check


def main():
    assets, archive, tool = Path(sys.argv[1]), Path(sys.argv[2]), sys.argv[3]
    entries = [e for e in assetlib.read_manifest() if e["status"] == "ready"]
    for entry in entries:
        if not (assets / entry["name"]).exists():
            sys.exit(f"asset error: {entry['name']}: the generator '{entry['generator']}' did not write it")
    partial = archive.with_suffix(".partial")
    partial.unlink(missing_ok=True)
    # velmar appends, so the archive is built fresh under another name and moved into place.
    result = subprocess.run([tool, "add", str(partial), *[str(assets / e["name"]) for e in entries],
                             "--key", assetlib.GAME_KEY, "--encrypt"], capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"asset error: velmar add failed: {result.stderr.strip()}")
    problems = check.check_archive(partial, tool, assetlib.MANIFEST)
    if problems:
        partial.unlink()
        sys.exit("asset error: the manifest check failed:\n  " + "\n  ".join(problems))
    partial.replace(archive)
    print(f"packed {len(entries)} entries into {archive} ({archive.stat().st_size} bytes)")


if __name__ == "__main__":
    main()
