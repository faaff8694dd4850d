"""What every asset generator and check shares: the manifest, running tools, writing files
that come out the same on every build."""
import hashlib
import os
import shutil
import subprocess
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
MANIFEST = HERE / "manifest.tsv"
GAME_KEY = "0A19C6D5E3B2F7A0C4E91"


class AssetError(Exception):
    """A problem with one entry; the message names it so a failed build says which asset broke."""

    def __init__(self, entry, problem):
        super().__init__(f"{entry}: {problem}")
        self.entry = entry


def read_manifest(path=MANIFEST):
    with open(path, encoding="ascii") as file:
        rows = [line.rstrip("\n").split("\t") for line in file if line.strip() and not line.startswith("#")]
    header, body = rows[0], rows[1:]
    entries = []
    for row in body:
        entry = dict(zip(header, row))
        entry["rules"] = parse_constraints(entry["constraints"])
        entries.append(entry)
    return entries


def parse_constraints(text):
    """"size=64x64 alpha" becomes {"size": "64x64", "alpha": True}."""
    rules = {}
    for word in text.split():
        if word == "-":
            continue
        key, _, value = word.partition("=")
        rules[key] = value if value else True
    return rules


def entries_for(generator):
    return [e for e in read_manifest() if e["generator"] == generator and e["status"] == "ready"]


def need_tool(name, entry):
    """Stops the build naming the entry when a generator tool is missing."""
    if shutil.which(name) is None:
        raise AssetError(entry, f"the tool '{name}' is not installed (scripts/setup installs it)")


def run(entry, *command):
    need_tool(command[0], entry)
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        raise AssetError(entry, f"{command[0]} failed: {(result.stderr or result.stdout).strip()[-400:]}")
    return result.stdout


def serial(name):
    """A fixed Ogg stream serial per entry, so oggenc writes the same bytes every build."""
    return str(int(hashlib.sha256(name.encode()).hexdigest()[:7], 16))


def seed(name):
    return int(hashlib.sha256(name.encode()).hexdigest()[:8], 16)


def save_png(image, path):
    # Pillow writes no time chunk unless asked; optimize keeps it small and is deterministic.
    image.save(path, "PNG", optimize=True)


def save_jpeg(image, path, quality=92):
    image.convert("RGB").save(path, "JPEG", quality=quality, optimize=True)


def main(generate):
    """Runs a generator as `script OUTDIR`; an AssetError stops the build with the entry's name."""
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    try:
        generate(out, *sys.argv[2:])
    except AssetError as error:
        sys.exit(f"asset error: {error}")
