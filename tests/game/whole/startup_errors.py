#!/usr/bin/env python3
"""Bad input at start-up, case by case: each case damages a copy of the real "DATAS.VLM"
(or the folders around the game), runs the game through the resolution dialog into its
loading, and checks the exact message on standard error, the exit status, and that the
run's private TEMP is gone afterwards (TEMP is unset, so the host makes one under a
TMPDIR of the test's own, which must end empty).

Every case runs under the debug host (exit status 1 after a runtime error); the cases of
LAUNCHER_CASES also run under the shipped executable, which ends with status 0 in every
case, as the runtime always has, the message also on standard error. Its resolution
dialog is full screen on the 1024 x 768 offscreen desktop: the clicks are scaled by 1.6.

Usage: startup_errors.py GAME_MODULE QDRUN ARCHIVE VELMAR_TOOL [CASE...]"""
import os
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
KEY = "0A19C6D5E3B2F7A0C4E91"


def entries(data):
    """(name, start, end) of each entry of an archive's bytes."""
    out, pos = [], data.index(b"\n") + 1
    while pos < len(data):
        line_end = data.index(b"\n", pos)
        name = bytes(b ^ 0xF5 for b in data[pos:line_end].rstrip(b"\r")).decode("latin-1")
        stored = int.from_bytes(data[line_end + 5:line_end + 9], "little")
        end = line_end + 1 + 10 + stored
        out.append((name, pos, end))
        pos = end
    return out


def entry_bytes(data, name):
    return next(data[s:e] for n, s, e in entries(data) if n == name)


def packed_entry(velmar, name, content, key, work):
    """The bytes of one entry holding CONTENT, packed by the velmar tool with KEY."""
    folder = tempfile.mkdtemp(dir=work)
    Path(folder, name).write_bytes(content)
    archive = os.path.join(folder, "one.vlm")
    subprocess.run([velmar, "add", archive, os.path.join(folder, name), "--key", key, "--encrypt"], check=True,
                   stdout=subprocess.DEVNULL)
    data = Path(archive).read_bytes()
    return entry_bytes(data, name)


def replaced(data, name, new):
    head = data[:data.index(b"\n") + 1]
    return head + b"".join((new if n == name else data[s:e]) for n, s, e in entries(data))


def extracted(velmar, archive, name, work):
    folder = tempfile.mkdtemp(dir=work)
    subprocess.run([velmar, "extract", archive, name, "-C", folder, "--key", KEY], check=True, stdout=subprocess.DEVNULL)
    return Path(folder, name).read_bytes()


GARBAGE = bytes((i * 97 + 13) % 251 for i in range(3000))

# name, how the folder is damaged, the message, exit status (0: the game reaches its menu)
CASES = [
    ("missing", "nofile", "VLM : Can't open the pack file ! DATAS.VLM", 1),
    # the archive library also says "DATAS.VLM is not a velmar file !"
    ("firstline", "firstline", "VLM : Unable to read the VLM file ! ", 1),
    ("truncated", "truncated", "VLM : Unable to find sprite : Draw.png in the VLM file DATAS.VLM !", 1),
    ("removed", "remove:gameover.png", "VLM : Unable to find sprite : gameover.png in the VLM file DATAS.VLM !", 1),
    ("otherkey", "otherkey:Winner.png", "VLM : Unable to read the VLM file ! ", 1),
    ("badimage", "garbage:loser.png", "VLM : Unable to load sprite : loser.png", 1),
    ("badmodel", "garbage:cracker.q3d", "VLM : Unable to load mesh : cracker.q3d", 1),
    ("badogg", "garbage:bang001.ogg", None, 0),
    ("badmidi", "garbage:SleighRide.mid", None, 0),
    ("nolibrary", "nolibrary", "User lib not found", 1),
    ("notemp", "none", None, 0),
]
LAUNCHER_CASES = ["missing", "removed", "badmodel", "nolibrary", "notemp"]


def prepare(how, original, velmar, work, game):
    data = Path(original).read_bytes()
    target = Path(game, "DATAS.VLM")
    kind, _, name = how.partition(":")
    if kind == "nofile":
        return
    if kind == "firstline":
        data = b"VLN" + data[3:]
    elif kind == "truncated":
        # cut in the middle of the entry of "Draw.png": it and every later entry are gone
        n, s, e = next(x for x in entries(data) if x[0] == "Draw.png")
        data = data[:(s + e) // 2]
    elif kind == "remove":
        data = replaced(data, name, b"")
    elif kind == "otherkey":
        data = replaced(data, name, packed_entry(velmar, name, extracted(velmar, original, name, work), "NOT-THE-GAME-KEY", work))
    elif kind == "garbage":
        data = replaced(data, name, packed_entry(velmar, name, GARBAGE, KEY, work))
    target.write_bytes(data)


def run_case(module, qdrun, original, velmar, name, how, message, status, launcher=False):
    work = tempfile.mkdtemp(prefix="flurrow-start-" + name + "-")
    game, tmpdir = os.path.join(work, "game"), os.path.join(work, "tmp")
    os.mkdir(game)
    os.mkdir(tmpdir)
    prepare(how, original, velmar, work, game)
    host, command = qdrun, [qdrun, module]
    if launcher:
        host = module[:-len(".qdm")]
        command = [host]
        status = 0
    if how == "nolibrary":  # the host and the runtime library without the velmar library
        os.mkdir(os.path.join(work, "bin"))
        os.mkdir(os.path.join(work, "lib"))
        command[0] = shutil.copy(host, os.path.join(work, "bin", os.path.basename(host)))
        shutil.copy(os.path.join(os.path.dirname(qdrun), "..", "lib", "libquendel.so"), os.path.join(work, "lib"))
        shutil.copy(original, os.path.join(game, "DATAS.VLM"))
    script = os.path.join(work, "input")
    subprocess.run([sys.executable, str(HERE.parent / "qgfinput.py"), str(HERE / "replays" / "dialog_menu.replay"), script],
                   check=True)
    if launcher:
        lines = Path(script).read_text().splitlines()
        for i, words in enumerate(line.split() for line in lines):
            if len(words) == 5 and words[1:3] == ["mouse", "move"]:
                lines[i] = f"{words[0]} mouse move {int(words[3]) * 8 // 5} {int(words[4]) * 8 // 5}"
        Path(script).write_text("\n".join(lines) + "\n")
    env = dict(os.environ, DISPLAY="", WAYLAND_DISPLAY="", QUENDEL_CLOCK="fixed:14", LP_NUM_THREADS="2",
               QUENDEL_INPUT=script, QUENDEL_MAX_FRAMES="60", TMPDIR=tmpdir)
    env.pop("TEMP", None)
    env.pop("TMP", None)
    env.pop("quendelpath", None)
    result = subprocess.run(command, cwd=game, env=env, capture_output=True, text=True, timeout=120)
    problems = []
    if result.returncode != status:
        problems.append(f"exit status {result.returncode}, expected {status}")
    messages = [line.split(": ", 1)[1] if line.split(":")[0].endswith(".bas") else line for line in result.stderr.splitlines()]
    if message is not None and message not in messages:
        problems.append(f"no message {message!r}")
    if message is None and not launcher and "menu: entered, style 2, players 1, parcels 10" not in result.stdout:
        problems.append("the game did not reach its menu")
    if message is None and launcher and result.stderr.count("VLM :") + result.stderr.count("User lib") > 0:
        problems.append("the game stopped with a message")
    for _ in range(50):  # the private folder is removed as the host ends
        if not os.listdir(tmpdir):
            break
        time.sleep(0.1)
    if os.listdir(tmpdir):
        problems.append(f"the private TEMP is left: {os.listdir(tmpdir)}")
    if problems:
        problems.append("stderr: " + result.stderr.strip()[-600:])
    shutil.rmtree(work, ignore_errors=True)
    return problems


def main():
    module, qdrun, original, velmar = (os.path.abspath(a) for a in sys.argv[1:5])
    only = sys.argv[5:]
    failed = 0
    for launcher in (False, True):
        for name, how, message, status in CASES:
            if (only and name not in only) or (launcher and name not in LAUNCHER_CASES):
                continue
            problems = run_case(module, qdrun, original, velmar, name, how, message, status, launcher)
            label = name + (" (launcher)" if launcher else "")
            print(("FAIL " if problems else "ok   ") + label + "".join("\n     " + p for p in problems))
            failed += bool(problems)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
