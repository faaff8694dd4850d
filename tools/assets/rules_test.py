#!/usr/bin/env python3
"""Every manifest rule can fail: for each, a small fixture made here that breaks it and one that
keeps it. Then the archive rules over little archives packed with velmar, and the build's
refusals (a missing tool, an unparsable melody, a failed rule).
Usage: rules_test.py VELMAR ASSET_DIR Q3DMAKE QDRUN"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import wave
from pathlib import Path

import numpy as np
from PIL import Image

import assetlib
import check
import modelgen
import musicgen
import q3dinfo
import smf

VELMAR, ASSETS, Q3DMAKE, QDRUN = sys.argv.pop(1), Path(sys.argv.pop(1)), sys.argv.pop(1), sys.argv.pop(1)
RATE = 22050


def png(path, size=(64, 64), mode="RGBA", colour=(255, 255, 255, 255), black_pixel=False):
    image = Image.new(mode, size, colour[:len(mode)])
    if black_pixel:
        image.putpixel((3, 3), (0, 0, 0, 255)[:len(mode)])
    image.save(path)


def tone(seconds, frequency=441.0, rate=RATE, amplitude=0.5, fade=False):
    t = np.arange(int(seconds * rate)) / rate
    wave_ = amplitude * np.sin(2 * np.pi * frequency * t)
    return wave_ * (np.linspace(1, 0.05, len(t)) if fade else 1)


def wav(path, samples, rate=RATE, channels=1, width=2):
    data = np.repeat(samples, channels)
    with wave.open(str(path), "wb") as file:
        file.setnchannels(channels)
        file.setsampwidth(width)
        file.setframerate(rate)
        if width == 1:
            file.writeframes((np.round(data * 127) + 128).astype(np.uint8).tobytes())
        else:
            file.writeframes(np.round(data * 32767).astype("<i2").tobytes())


def ogg(path, samples):
    source = path.with_suffix(".wav")
    wav(source, samples)
    subprocess.run(["oggenc", "-Q", "--serial", "1", "-o", str(path), str(source)], check=True)


def midi(path, bars):
    abc = path.with_suffix(".abc")
    abc.write_text("X:1\nT:t\nM:4/4\nL:1/4\nQ:1/4=120\nK:C\n" + "C D E F |" * bars + "\n")
    subprocess.run(["abc2midi", str(abc), "-o", str(path)], check=True, capture_output=True)


def q3d(path, textures=(), brushes=("a",), side=1.0, quads=1, low=0.0, present=(), texs_second=False):
    """A model of square quads side x side in the x-y plane, from y = low up, one set per brush,
    written by q3dmake; the textures named in present are put beside it."""
    mesh = modelgen.Mesh()
    for brush in range(len(brushes)):
        for k in range(quads):
            z = 0.1 * (brush * quads + k)
            corners = [mesh.vertex((x * side / 2, low + y * side, z), (0, 0, -1), (x, y)) for x, y in
                       ((-1, 0), (1, 0), (1, 1), (-1, 1))]
            mesh.quad(brush, *corners)
    source = path.with_suffix(".json")
    source.write_text(json.dumps({"textures": [{"name": t} for t in textures],
                                  "brushes": [{"name": b} for b in brushes],
                                  "nodes": [{"name": "m", "mesh": mesh.json()}]}))
    subprocess.run([Q3DMAKE, str(source), "-o", str(path)], check=True, capture_output=True)
    for name in present:
        png(path.parent / name)
    if texs_second:  # BRUS before TEXS: the texture scan must find TEXS first
        data = path.read_bytes()
        texs_end = 20 + int.from_bytes(data[16:20], "little")
        brus_end = texs_end + 8 + int.from_bytes(data[texs_end + 4:texs_end + 8], "little")
        path.write_bytes(data[:12] + data[texs_end:brus_end] + data[12:texs_end] + data[brus_end:])


# rule, its value in the manifest, a fixture that keeps it, a fixture that breaks it
CASES = [
    ("size", "64x64", lambda p: png(p), lambda p: png(p, (60, 64))),
    ("alpha", True, lambda p: png(p), lambda p: png(p, mode="RGB")),
    ("pow2", True, lambda p: png(p, (128, 32)), lambda p: png(p, (96, 64))),
    ("nonblack", True, lambda p: png(p, mode="RGB", colour=(16, 16, 16)), lambda p: png(p, mode="RGB", black_pixel=True)),
    ("white", True, lambda p: png(p, colour=(255, 255, 255, 30)), lambda p: png(p, colour=(255, 250, 255, 255))),
    ("rate", "22050", lambda p: wav(p, tone(0.5)), lambda p: wav(p, tone(0.5, rate=44100), rate=44100)),
    ("channels", "1", lambda p: wav(p, tone(0.5)), lambda p: wav(p, tone(0.5), channels=2)),
    ("bits", "16", lambda p: wav(p, tone(0.5)), lambda p: wav(p, tone(0.5), width=1)),
    ("audible", True, lambda p: ogg(p, tone(0.5)), lambda p: ogg(p, tone(0.5, amplitude=0.0005))),
    ("seconds", "0.3-0.6", lambda p: ogg(p, tone(0.45)), lambda p: ogg(p, tone(1.2))),
    ("seconds", "90-240", lambda p: midi(p, 50), lambda p: midi(p, 10)),
    # A whole number of periods fits into the second at 441 Hz; at 430.25 Hz the loop jumps.
    ("seamless", True, lambda p: wav(p, tone(1.0)), lambda p: wav(p, tone(1.0, 430.25))),
    ("seamless", True, lambda p: wav(p, tone(1.0)), lambda p: wav(p, tone(1.0, fade=True))),
    ("midi", True, lambda p: midi(p, 4), lambda p: (midi(p, 4), p.write_bytes(p.read_bytes()[:-20]))),
    ("textures", "a.png", lambda p: q3d(p, ["a.png"], present=["a.png"]), lambda p: q3d(p, ["a.png"])),
    ("textures", "a.png", lambda p: q3d(p, ["a.png"], present=["a.png"]),
     lambda p: q3d(p, ["a.png"], present=["a.png"], texs_second=True)),
    ("textures", "none", lambda p: q3d(p), lambda p: q3d(p, ["B.png"], present=["B.png"])),
    ("surfaces", "2", lambda p: q3d(p, brushes=("a", "b")), lambda p: q3d(p)),
    ("triangles", "3", lambda p: q3d(p), lambda p: q3d(p, quads=2)),
    ("vertices", "4", lambda p: q3d(p), lambda p: q3d(p, quads=2)),
    ("width", "1.5-2.5", lambda p: q3d(p, side=2), lambda p: q3d(p, side=3)),
    ("height", "1.5-2.5", lambda p: q3d(p, side=2), lambda p: q3d(p, side=1)),
    ("radius", "1.5", lambda p: q3d(p, side=2), lambda p: q3d(p, side=4)),
    ("above", "a:0.5", lambda p: q3d(p, low=1), lambda p: q3d(p, low=0.2)),
]

SUFFIX = {"size": ".png", "alpha": ".png", "pow2": ".png", "nonblack": ".png", "white": ".png",
          "audible": ".ogg", "midi": ".mid", **{rule: ".q3d" for rule in q3dinfo.RULES}}


class EachRuleCanFail(unittest.TestCase):
    def test_rules(self):
        for rule, value, good, bad in CASES:
            for fixture, should_pass in ((good, True), (bad, False)):
                with self.subTest(rule=rule, passes=should_pass), tempfile.TemporaryDirectory() as folder:
                    suffix = SUFFIX.get(rule, ".mid" if value == "90-240" else ".wav")
                    if rule == "seconds" and value != "90-240":
                        suffix = ".ogg"
                    path = Path(folder) / ("fixture" + suffix)
                    fixture(path)
                    entry = {"name": path.name, "rules": {rule: value}}
                    problems = check.check_entry(entry, path)
                    if should_pass:
                        self.assertEqual(problems, [])
                    else:
                        self.assertEqual(len(problems), 1, problems)
                        self.assertTrue(problems[0].startswith(f"fixture{suffix}: {rule}: "), problems)

    def test_every_rule_in_the_manifest_has_a_failing_case(self):
        used = {rule for e in assetlib.read_manifest() for rule in e["rules"]}
        self.assertLessEqual(used, {case[0] for case in CASES})


    def test_models_are_measured_as_loadmesh_flattens_them(self):
        # The engine's hierarchy fixture (a child turned about y, a grandchild, a bone): LoadMesh
        # gives 2 surfaces and bounds 2 x 5 x 2 (tests/engine3d/q3d_models.bas).
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "tree.q3d"
            subprocess.run([Q3DMAKE, str(assetlib.HERE.parents[1] / "tests/engine3d/models/tree.json"), "-o", str(path)],
                           check=True, capture_output=True)
            rules = {"surfaces": "2", "width": "1.99-2.01", "height": "4.99-5.01", "depth": "1.99-2.01"}
            self.assertEqual(q3dinfo.check("tree.q3d", path.read_bytes(), rules), [])

    def test_a_broken_model_is_reported_not_raised(self):
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "m.q3d"
            q3d(path)
            for damage in (path.read_bytes()[:-7], b"QD3D\xff\xff\xff\x7f", b"not a model"):
                path.write_bytes(damage)
                problems = check.check_entry({"name": "m.q3d", "rules": {"surfaces": "1"}}, path)
                self.assertEqual(len(problems), 1, problems)
                self.assertTrue(problems[0].startswith("m.q3d: q3d: does not read as a model"), problems)


class MidiLength(unittest.TestCase):
    def test_a_track_running_on_counts_and_is_ended_with_the_music(self):
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "t.mid"
            midi(path, 20)  # 80 quarter notes at 120 a minute: 40 s
            data = path.read_bytes()
            plain = smf.read(data)[2]
            # A second track with no notes that ends 100 quarter notes (50 s) in, as abc2midi may
            # write its tempo track.
            tempo_track = smf._varlen_bytes(100 * 480) + b"\xff\x2f\x00"
            ran_on = (data[:8] + (1).to_bytes(2, "big") + (2).to_bytes(2, "big") + data[12:] +
                      b"MTrk" + len(tempo_track).to_bytes(4, "big") + tempo_track)
            self.assertAlmostEqual(plain, 40, delta=1)
            self.assertAlmostEqual(smf.read(ran_on)[2], 50, delta=0.01)
            self.assertAlmostEqual(smf.read(smf.end_with_the_music(ran_on))[2], plain, delta=0.01)
            self.assertEqual(smf.end_with_the_music(data), data)


class ArchiveRules(unittest.TestCase):
    """present with the exact spelling, unique regardless of case, decodable with velmar test."""

    def pack(self, folder, files, damage=False):
        archive = folder / "t.vlm"
        subprocess.run([VELMAR, "add", str(archive), *map(str, files), "--key", assetlib.GAME_KEY, "--encrypt"],
                       check=True, capture_output=True)
        if damage:
            data = bytearray(archive.read_bytes())
            data[-40] ^= 0x5A  # inside the last entry's enciphered payload
            archive.write_bytes(bytes(data))
        return archive

    def run_check(self, names, stored, damage=False):
        with tempfile.TemporaryDirectory() as temp:
            folder = Path(temp)
            files = []
            for name in stored:
                (folder / "in").mkdir(exist_ok=True)
                png(folder / "in" / name, (64, 64))
                files.append(folder / "in" / name)
            manifest = folder / "manifest.tsv"
            manifest.write_text("name\tkind\tloader\tgenerator\tstatus\tconstraints\n" +
                                "".join(f"{n}\tsprite\tLoadSprite\tpictures\tready\tpow2\n" for n in names) +
                                "later.q3d\tmodel\tLoadMesh\tmodels\tpending\t-\n")
            return check.check_archive(self.pack(folder, files, damage), VELMAR, manifest)

    def test_archive_rules(self):
        cases = [  # manifest names, stored names, damage, the problem expected (None: none)
            (["Winner.png"], ["Winner.png"], False, None),
            (["Winner.png"], ["loser.png"], False, "Winner.png: present: is not in the archive"),
            (["Winner.png"], ["winner.png"], False, "Winner.png: present: stored as 'winner.png'"),
            (["a.png"], ["a.png", "sub/A.png"], False, "a.png: unique:"),
            (["a.png"], ["a.png"], True, "decodable:"),
        ]
        for names, stored, damage, expected in cases:
            with self.subTest(stored=stored, damage=damage):
                if "sub/A.png" in stored:
                    stored = ["a.png", "A.png"]
                problems = self.run_check(names, stored, damage)
                if expected is None:
                    self.assertEqual(problems, [])
                else:
                    self.assertTrue(any(expected in p for p in problems), problems)


class BadInputStopsTheBuild(unittest.TestCase):
    def test_missing_tool_names_the_entry(self):
        with tempfile.TemporaryDirectory() as temp:
            bin_ = Path(temp) / "bin"
            bin_.mkdir()
            for tool in ("sox", "oggenc"):  # everything the voices need but espeak-ng
                os.symlink(shutil.which(tool), bin_ / tool)
            result = subprocess.run([sys.executable, str(assetlib.HERE / "voicegen.py"), temp],
                                    env={**os.environ, "PATH": str(bin_)}, capture_output=True, text=True)
            self.assertNotEqual(result.returncode, 0)
            self.assertIn("welcome.ogg", result.stderr)
            self.assertIn("espeak-ng", result.stderr)

    def test_unparsable_melody_names_the_entry(self):
        with tempfile.TemporaryDirectory() as temp:
            folder = Path(temp)
            (folder / "winter.abc").write_text("X:1\nT:bad\nM:4/4\nL:1/4\nK:G\nG A B c d | e ]]] f g a b c' d' |\n")
            with self.assertRaises(assetlib.AssetError) as caught:
                musicgen.convert("winter.mid", folder, folder)
            self.assertIn("winter.mid", str(caught.exception))
            self.assertFalse((folder / "winter.mid").exists())

    def test_a_failed_render_names_the_picture(self):
        with tempfile.TemporaryDirectory() as temp:  # no tree model for the header's scene
            result = subprocess.run([sys.executable, str(assetlib.HERE / "portraits.py"), temp, QDRUN],
                                    capture_output=True, text=True)
            self.assertNotEqual(result.returncode, 0)
            self.assertIn("flurrow001.jpg: portraits.bas did not render it", result.stderr)
            self.assertIn("cannot load the tree", result.stderr)
            self.assertFalse((Path(temp) / "flurrow001.jpg").exists())

    def test_failed_rule_stops_packing_and_names_the_entry(self):
        with tempfile.TemporaryDirectory() as temp:
            assets = Path(temp) / "assets"
            shutil.copytree(ASSETS, assets)
            png(assets / "ribbon.png", (100, 100))
            archive = Path(temp) / "DATAS.VLM"
            result = subprocess.run([sys.executable, str(assetlib.HERE / "pack.py"), str(assets), str(archive), VELMAR],
                                    capture_output=True, text=True)
            self.assertNotEqual(result.returncode, 0)
            self.assertIn("ribbon.png: size: is 100x100, must be 128x128", result.stderr)
            self.assertIn("ribbon.png: pow2:", result.stderr)
            self.assertFalse(archive.exists())


class CachedSteps(unittest.TestCase):
    def test_a_step_runs_again_only_when_an_input_changes_or_an_output_is_missing(self):
        with tempfile.TemporaryDirectory() as temp:
            folder = Path(temp)
            source, output, runs, stamp = (folder / n for n in ("in.txt", "out.txt", "runs.txt", "s.stamp"))
            source.write_text("one")
            step = [sys.executable, str(assetlib.HERE / "cached.py"), str(stamp), "--outputs", str(output),
                    "--inputs", str(source), "--", "sh", "-c", f"cp {source} {output}; echo x >> {runs}"]

            def run():
                subprocess.run(step, check=True, capture_output=True)
                return len(runs.read_text().split())
            cases = [  # what happens before the step, how many times it has run after it
                ("first build", lambda: None, 1),
                ("nothing changed", lambda: None, 1),
                ("touched, same content", lambda: os.utime(source), 1),
                ("content changed", lambda: source.write_text("two"), 2),
                ("output deleted", lambda: output.unlink(), 3),
            ]
            for label, change, expected in cases:
                change()
                self.assertEqual(run(), expected, label)
            self.assertEqual(output.read_text(), "two")
            failing = step[:step.index("--") + 1] + ["false"]
            self.assertNotEqual(subprocess.run(failing, capture_output=True).returncode, 0)
            self.assertFalse(stamp.exists(), "a failed step leaves no stamp, so it runs again")


class ToolkitPictures(unittest.TestCase):
    def test_game_source_holds_what_qgfpics_writes(self):
        with tempfile.TemporaryDirectory() as temp:
            fresh = Path(temp) / "pictures.bas"
            subprocess.run([sys.executable, str(assetlib.HERE / "qgfpics.py"), str(fresh)], check=True)
            committed = assetlib.HERE.parent.parent / "game" / "qgf" / "pictures.bas"
            self.assertEqual(fresh.read_text(), committed.read_text(),
                             "game/qgf/pictures.bas is stale: run tools/assets/qgfpics.py game/qgf/pictures.bas")


if __name__ == "__main__":
    unittest.main(verbosity=1)
