#!/usr/bin/env python3
"""The songs: our ABC transcriptions of public-domain tunes, turned into MIDI by abc2midi."""
from pathlib import Path

import assetlib
import smf


def convert(name, out, melodies=assetlib.HERE / "music"):
    source = melodies / (Path(name).stem + ".abc")
    if not source.exists():
        raise assetlib.AssetError(name, f"no melody {source.name} in tools/assets/music")
    target = out / name
    target.unlink(missing_ok=True)
    log = assetlib.run(name, "abc2midi", str(source), "-o", str(target))
    # abc2midi writes a file even from a melody it could not read, so its complaints decide.
    complaints = [line for line in log.splitlines() if line.startswith(("Error", "Warning"))]
    if complaints or not target.exists():
        target.unlink(missing_ok=True)
        raise assetlib.AssetError(name, f"the melody {source.name} does not parse: " +
                                  "; ".join(complaints or ["abc2midi wrote nothing"]))
    try:
        target.write_bytes(smf.end_with_the_music(target.read_bytes()))
        smf.read(target.read_bytes())
    except smf.MidiError as error:
        raise assetlib.AssetError(name, f"abc2midi wrote an unreadable file: {error}")


def generate(out):
    for entry in assetlib.entries_for("music"):
        convert(entry["name"], out)


if __name__ == "__main__":
    assetlib.main(generate)
