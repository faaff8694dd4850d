#!/usr/bin/env python3
"""The manifest check: every ready entry of the manifest against the packed archive.
Usage: check.py ARCHIVE --velmar PATH [--manifest PATH]
Prints one line per problem, naming the entry and the rule, and exits 1 if there is any."""
import argparse
import io
import subprocess
import sys
import tempfile
import wave
from pathlib import Path

import numpy as np
from PIL import Image

import assetlib
import q3dinfo
import smf


def image_of(data):
    return Image.open(io.BytesIO(data))


def pcm_of(path):
    """Samples as floats in -1..1 of the first channel, decoded by sox (WAV and Ogg alike)."""
    raw = subprocess.run(["sox", str(path), "-t", "raw", "-e", "floating-point", "-b", "32", "-"],
                         capture_output=True, check=True).stdout
    channels = int(soxi(path, "-c"))
    return np.frombuffer(raw, "<f4")[::channels]


def soxi(path, flag):
    return subprocess.run(["soxi", flag, str(path)], capture_output=True, text=True, check=True).stdout.strip()


def seconds_of(path):
    if path.suffix.lower() == ".mid":
        return smf.read(path.read_bytes())[2]
    return float(soxi(path, "-D"))


def is_pow2(n):
    return n > 0 and n & (n - 1) == 0


def rule_size(path, value):
    want = value
    got = "%dx%d" % image_of(path.read_bytes()).size
    return None if got == want else f"is {got}, must be {want}"


def rule_alpha(path, value):
    image = image_of(path.read_bytes())
    has = image.mode in ("RGBA", "LA", "PA") or (image.mode == "P" and "transparency" in image.info)
    return None if has else f"has no alpha channel (mode {image.mode})"


def rule_pow2(path, value):
    w, h = image_of(path.read_bytes()).size
    return None if is_pow2(w) and is_pow2(h) else f"{w}x{h} is not a power of two each way"


def rule_nonblack(path, value):
    rgb = np.asarray(image_of(path.read_bytes()).convert("RGB"))
    black = int(np.all(rgb == 0, axis=2).sum())
    return None if black == 0 else f"{black} pixels are RGB (0,0,0), the mask colour"


def rule_white(path, value):
    rgb = np.asarray(image_of(path.read_bytes()).convert("RGBA"))[..., :3]
    off = int(np.any(rgb != 255, axis=2).sum())
    return None if off == 0 else f"{off} pixels are not white (the shape belongs in alpha)"


def rule_rate(path, value):
    rate = soxi(path, "-r")
    return None if rate == value else f"samples at {rate} Hz, must be {value} Hz"


def rule_channels(path, value):
    channels = soxi(path, "-c")
    return None if channels == value else f"has {channels} channels, must have {value}"


def rule_bits(path, value):
    with wave.open(str(path)) as file:
        bits = file.getsampwidth() * 8
        pcm = file.getcomptype() == "NONE"
    return None if pcm and str(bits) == value else f"is {bits}-bit, must be {value}-bit PCM"


def rule_audible(path, value):
    rms = float(np.sqrt(np.mean(pcm_of(path) ** 2))) if seconds_of(path) > 0 else 0.0
    return None if rms > 0.01 else f"is silent (RMS {rms:.5f})"


def rule_seconds(path, value):
    low, high = (float(v) for v in value.split("-"))
    length = seconds_of(path)
    return None if low <= length <= high else f"lasts {length:.2f} s, must last {low:g}-{high:g} s"


def rule_seamless(path, value):
    """The loop's wrap, last sample to first, must be no bigger a step than the sound's own."""
    samples = pcm_of(path)
    steps = np.diff(samples)
    wrap = abs(float(samples[0] - samples[-1]))
    limit = 3 * float(np.sqrt(np.mean(steps ** 2)))
    head, tail = (float(np.sqrt(np.mean(s ** 2))) for s in (samples[:1100], samples[-1100:]))
    if wrap > limit:
        return f"jumps {wrap:.3f} at the loop point; its steps are {limit / 3:.3f} RMS"
    if not 0.5 <= head / max(tail, 1e-9) <= 2:
        return f"is {head:.3f} RMS at the start and {tail:.3f} at the end: the loop pumps"
    return None


def rule_midi(path, value):
    try:
        fmt, tracks, length, notes = smf.read(path.read_bytes())
    except (smf.MidiError, IndexError, KeyError) as error:
        return f"does not parse as MIDI: {error or 'cut short'}"
    return None if notes > 0 else "has no notes"


RULES = {
    "size": rule_size, "alpha": rule_alpha, "pow2": rule_pow2, "nonblack": rule_nonblack,
    "white": rule_white, "rate": rule_rate, "channels": rule_channels, "bits": rule_bits,
    "audible": rule_audible, "seconds": rule_seconds, "seamless": rule_seamless,
    "midi": rule_midi,
}


def velmar(tool, *args):
    return subprocess.run([tool, *args], capture_output=True, text=True)


def check_entry(entry, path):
    if path.suffix.lower() == ".q3d":
        # A model's textures count as present when they were extracted beside it.
        unknown = [f"{entry['name']}: unknown rule '{rule}' in the manifest"
                   for rule in entry["rules"] if rule not in q3dinfo.RULES]
        return unknown + q3dinfo.check(entry["name"], path.read_bytes(), entry["rules"],
                                       present=lambda texture: (path.parent / texture).is_file())
    problems = []
    for rule, value in entry["rules"].items():
        if rule not in RULES:
            problems.append(f"{entry['name']}: unknown rule '{rule}' in the manifest")
            continue
        try:
            problem = RULES[rule](path, value)
        except (OSError, ValueError, subprocess.CalledProcessError, wave.Error) as error:
            problem = f"cannot be read: {error}"
        if problem:
            problems.append(f"{entry['name']}: {rule}: {problem}")
    return problems


def check_archive(archive, tool, manifest):
    entries = assetlib.read_manifest(manifest)
    problems = []
    tested = velmar(tool, "test", str(archive), "--key", assetlib.GAME_KEY)
    if tested.returncode != 0:
        problems += [f"{line.split(':')[0].removeprefix('velmar: ')}: decodable: {line}"
                     for line in tested.stderr.splitlines() if line.strip()] or ["archive: decodable: velmar test failed"]
    listing = velmar(tool, "list", str(archive))
    stored = [line.split()[0] for line in listing.stdout.splitlines()[1:] if line.strip()]
    lowered = [name.lower() for name in stored]
    for duplicate in sorted({n for n in lowered if lowered.count(n) > 1}):
        problems.append(f"{duplicate}: unique: stored more than once regardless of case")
    with tempfile.TemporaryDirectory() as folder:
        velmar(tool, "extract", str(archive), "-C", folder, "--key", assetlib.GAME_KEY)
        for entry in entries:
            name = entry["name"]
            if entry["status"] == "pending":
                print(f"pending: {name} ({entry['kind']}, {entry['generator']}): not packed yet, not checked")
                continue
            if name not in stored:
                near = [s for s in stored if s.lower() == name.lower()]
                problems.append(f"{name}: present: " + (f"stored as '{near[0]}', the spelling differs"
                                                        if near else "is not in the archive"))
                continue
            if not name.isascii():
                problems.append(f"{name}: ascii: the name is not ASCII")
            problems += check_entry(entry, Path(folder) / name)
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("archive")
    parser.add_argument("--velmar", required=True)
    parser.add_argument("--manifest", default=str(assetlib.MANIFEST))
    args = parser.parse_args()
    problems = check_archive(Path(args.archive), args.velmar, args.manifest)
    for problem in problems:
        print(problem)
    ready = sum(e["status"] == "ready" for e in assetlib.read_manifest(args.manifest))
    print(f"manifest check: {ready} entries checked, {len(problems)} problems")
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
