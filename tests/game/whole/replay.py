#!/usr/bin/env python3
"""Runs Flurrow as a player would, from a replay file, and checks what it did.

Usage: replay.py REPLAY GAME_MODULE BIN_DIR ARCHIVE VELMAR_TOOL [--launcher] [--update]

With --launcher the shipped executable (GAME_MODULE without ".qdm") runs instead of the
debug host: its log is discarded, so only pictures, sound and files are checked, and its
resolution dialog is full screen (no debugger): the offscreen desktop is 1024 x 768, so
the script's mouse positions before the frame that "; launcher-dialog: FRAME" names are
scaled by 1.6 from the 640 x 480 display to the window.

The game runs in a fresh working folder holding DATAS.VLM (a link), with a private TEMP,
headless, on the fixed clock (14 ms a frame), driven by the mouse and key script that
qgfinput.py writes from the replay's "; input:" lines and the layout tables it names.
Directives of the replay file (comment lines):

  ; frames: N                       the run ends after N frames (as a closed window)
  ; env: NAME=VALUE                 more environment
  ; expect-sequence: LINE           these log lines in this order (others between)
  ; capture: FRAME REF [X Y W H]    frame FRAME (or that part of it) against the picture
                                    REF in references/, within 3 levels a channel
  ; voice: ENTRY                    the first sound of the run is this archive entry: the
                                    audio capture's first onset is where the entry's
                                    samples match it best
  ; ends-before: FRAME              the program ends itself before that frame
  ; files: NAME...                  exactly these files in the working folder at the end
                                    (besides DATAS.VLM)
  ; file: NAME TEXT                 NAME holds TEXT before the run, and still at its end
  ; scores: V1 ... V24              "SCORES.INI" holds these 24 values before the run
  ; scores-from-log: NAME|...|NAME  the characters 1 to 8: at the end "SCORES.INI" holds
                                    the bytes that the "game: result" lines of the log give
                                    by the table's rules (under --launcher, whose log is
                                    discarded, the log of a debug run of the same replay)

--update writes the captured pictures over the references (look at them before committing).
"""
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

import numpy as np
from PIL import Image

HERE = Path(__file__).resolve().parent
KEY = "0A19C6D5E3B2F7A0C4E91"


def directives(path, name):
    return [m for m in re.findall(r"^\s*;\s*" + name + r":\s?(.*)$", path.read_text(encoding="utf-8"), re.M)]


def read_wav(path):
    data = Path(path).read_bytes()
    rate = int.from_bytes(data[24:28], "little")
    channels = data[22]
    start = data.index(b"data") + 8
    samples = np.frombuffer(data[start:start + (len(data) - start) // 2 * 2], dtype="<i2").astype(np.float64) / 32768
    return rate, samples.reshape(-1, channels).mean(axis=1)


def check_voice(entry, capture, velmar, archive, work):
    """The capture's first sound is the entry: returns a problem or None."""
    subprocess.run([velmar, "extract", archive, entry, "-C", work, "--key", KEY], check=True, stdout=subprocess.DEVNULL)
    rate, heard = read_wav(capture)
    voice_wav = os.path.join(work, "voice.wav")
    subprocess.run(["sox", os.path.join(work, entry), "-r", str(rate), "-c", "1", "-b", "16", voice_wav], check=True)
    _, voice = read_wav(voice_wav)
    loud = np.nonzero(np.abs(heard) > 0.01)[0]
    if len(loud) == 0:
        return "the run is silent"
    onset = loud[0] / rate
    size = 1 << int(np.ceil(np.log2(len(heard) + len(voice))))
    corr = np.fft.irfft(np.fft.rfft(heard, size) * np.conj(np.fft.rfft(voice, size)), size)[:len(heard)]
    lag = int(np.argmax(corr))
    energy = np.sqrt(np.sum(voice ** 2) * np.sum(heard[lag:lag + len(voice)] ** 2))
    match = corr[lag] / energy if energy > 0 else 0
    voice_onset = (lag + np.nonzero(np.abs(voice) > 0.01)[0][0]) / rate
    print(f"voice {entry}: first sound at {onset:.3f} s, best match at {voice_onset:.3f} s, likeness {match:.2f}")
    if match < 0.6 or abs(voice_onset - onset) > 0.02:
        return f"the first sound at {onset:.3f} s is not {entry} (best match at {voice_onset:.3f} s, likeness {match:.2f})"
    return None


def compare(shot, reference, box, update):
    picture = Image.open(shot).convert("RGB")
    if box:
        x, y, w, h = box
        picture = picture.crop((x, y, x + w, y + h))
    if update:
        picture.save(reference)
        return None
    if not reference.exists():
        return f"no reference {reference.name}"
    want = np.asarray(Image.open(reference).convert("RGB"), dtype=np.int16)
    got = np.asarray(picture, dtype=np.int16)
    if want.shape != got.shape:
        return f"{reference.name}: size {got.shape} against {want.shape}"
    worst = int(np.abs(want - got).max())
    print(f"{reference.name}: largest difference {worst}")
    return f"{reference.name} differs by {worst} levels" if worst > 3 else None


RESULT = re.compile(r"game: result (.*), score (-?\d+), delivered (\d+); (.*), score (-?\d+), delivered (\d+)$")


def expected_scores(log, names, before):
    """SCORES.INI's bytes after the games of the log: for each player of each game, the row
    of its character takes the score as the last, the higher of the score and the best,
    and the more parcels delivered; player 2 after player 1."""
    rows = [list(before[i * 3:i * 3 + 3]) for i in range(8)]
    for line in log:
        m = RESULT.match(line)
        if not m:
            continue
        for name, score, delivered in (m.group(1, 2, 3), m.group(4, 5, 6)):
            if name in names:
                row = rows[names.index(name)]
                row[0] = int(score)
                row[1] = max(row[1], int(score))
                row[2] = max(row[2], int(delivered))
    return struct.pack("<24i", *(v for row in rows for v in row))


def main():
    replay, module, bindir, archive, velmar = (os.path.abspath(a) for a in sys.argv[1:6])
    update = "--update" in sys.argv
    launcher = "--launcher" in sys.argv
    replay = Path(replay).resolve()
    frames = int(directives(replay, "frames")[0])
    work = tempfile.mkdtemp(prefix="flurrow-replay-")
    game = os.path.join(work, "game")
    os.mkdir(game)
    os.symlink(os.path.abspath(archive), os.path.join(game, "DATAS.VLM"))
    kept = {}
    before = [0] * 24
    for line in directives(replay, "file"):
        name, _, text = line.partition(" ")
        Path(game, name).write_text(text)
        kept[name] = text
    for line in directives(replay, "scores"):
        before = [int(v) for v in line.split()]
        Path(game, "SCORES.INI").write_bytes(struct.pack("<24i", *before))
    script = os.path.join(work, "input")
    subprocess.run([sys.executable, str(HERE.parent / "qgfinput.py"), str(replay), script], check=True)
    if launcher:
        until = int(directives(replay, "launcher-dialog")[0])
        lines = Path(script).read_text().splitlines()
        for i, line in enumerate(lines):
            words = line.split()
            if len(words) == 5 and words[1:3] == ["mouse", "move"] and int(words[0]) < until:
                lines[i] = f"{words[0]} mouse move {int(words[3]) * 8 // 5} {int(words[4]) * 8 // 5}"
        Path(script).write_text("\n".join(lines) + "\n")
    captures = [c.split() for c in directives(replay, "capture")]
    env = dict(os.environ, DISPLAY="", WAYLAND_DISPLAY="", TEMP="", QUENDEL_CLOCK="fixed:14", LP_NUM_THREADS="2",
               QUENDEL_INPUT=script, QUENDEL_MAX_FRAMES=str(frames), QUENDEL_CAPTURE=os.path.join(work, "frames"),
               QUENDEL_AUDIO_OUT=os.path.join(work, "audio.wav"), quendelpath=str(HERE.parents[2] / "game"))
    ends = [int(v) for v in directives(replay, "ends-before")]
    if captures or ends:
        every = 10 if ends else int(captures[0][0])
        for c in captures:
            every = np.gcd(every, int(c[0]))
        env["QUENDEL_CAPTURE_EVERY"] = str(every)
    for setting in directives(replay, "env"):
        name, _, value = setting.partition("=")
        env[name] = value
    timeout = max(300, frames // 5)
    problems = []
    scorenames = [line.split("|") for line in directives(replay, "scores-from-log")]
    if launcher and scorenames:
        # The launcher's log is discarded: the same replay under the debug host gives it.
        debug = os.path.join(work, "debug")
        shutil.copytree(game, debug, symlinks=True)
        debugenv = dict(env, QUENDEL_INPUT=script + ".debug", QUENDEL_CAPTURE=os.path.join(work, "debugframes"),
                        QUENDEL_AUDIO_OUT=os.path.join(work, "debug.wav"))
        subprocess.run([sys.executable, str(HERE.parent / "qgfinput.py"), str(replay), script + ".debug"], check=True)
        ran = subprocess.run([os.path.join(bindir, "qdrun"), module], cwd=debug, env=debugenv, capture_output=True,
                             text=True, timeout=timeout)
        debuglog = ran.stdout.splitlines()
    command = [module[:-len(".qdm")]] if launcher else [os.path.join(bindir, "qdrun"), module]
    result = subprocess.run(command, cwd=game, env=env, capture_output=True, text=True, timeout=timeout)
    if result.returncode != 0:
        problems.append(f"exit status {result.returncode}")
    log = [line for line in result.stdout.splitlines() if not line.startswith("VLM :")]
    rest = log
    for line in [] if launcher else directives(replay, "expect-sequence"):
        if line not in rest:
            problems.append(f"the log lacks, in order: {line}")
            break
        rest = rest[rest.index(line) + 1:]
    for c in captures:
        shot = os.path.join(work, "frames", f"frame_{int(c[0]):06d}.png")
        box = [int(v) for v in c[2:6]] if len(c) >= 6 else None
        problem = compare(shot, HERE / "references" / c[1], box, update) if os.path.exists(shot) else f"no frame {c[0]}"
        if problem:
            problems.append(problem)
    for frame in ends:
        late = [f for f in os.listdir(os.path.join(work, "frames")) if int(f[6:12]) >= frame]
        if late:
            problems.append(f"the program was still running at frame {frame}")
    for entry in directives(replay, "voice"):
        problem = check_voice(entry.strip(), env["QUENDEL_AUDIO_OUT"], velmar, archive, work)
        if problem:
            problems.append(problem)
    for names in directives(replay, "files"):
        left = sorted(set(os.listdir(game)) - {"DATAS.VLM"})
        if left != sorted(names.split()):
            problems.append(f"the working folder holds {left}, expected {sorted(names.split())}")
    for names in scorenames:
        source = debuglog if launcher else log
        if not any(RESULT.match(line) for line in source):
            problems.append("the log has no game result")
        want = expected_scores(source, names, before)
        path = Path(game, "SCORES.INI")
        got = path.read_bytes() if path.is_file() else b""
        if got != want:
            problems.append(f"SCORES.INI holds {struct.unpack('<%di' % (len(got) // 4), got[:len(got) // 4 * 4])}, "
                            f"expected {struct.unpack('<24i', want)}")
    for name, text in kept.items():
        if not Path(game, name).exists() or Path(game, name).read_text(errors="replace") != text:
            problems.append(f"{name} was changed")
    for p in problems:
        print("FAIL:", p)
    if problems:
        print("--- log\n" + "\n".join(log[-40:]) + "\n--- stderr\n" + result.stderr[-2000:])
    shutil.rmtree(work, ignore_errors=True)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
