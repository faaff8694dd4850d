#!/usr/bin/env python3
"""Runs a network test: Basic programs and Python peers together on 127.0.0.1.

  net_test.py RUNNER BIN PEER...      a test of peers that talk to each other
  net_test.py --errors BIN MODULE     the error-case table of error_cases.bas

A PEER is SOURCE=MODULE (a Basic program, checked by RUNNER, tests/support's
run_module_test.sh, against the expectations in its comments), kill:SOURCE=MODULE (a
Basic program run by qdrun and killed, SIGKILL, when it prints "kill me") or py:NAME (a
peer below). Every peer gets the same free port in QUENDEL_TEST_PORT and, for peer
sessions, QUENDEL_SESSION_PORT; all run at once and the test fails when any fails or
when they have not all ended within a minute.
"""
import os
import random
import socket
import struct
import subprocess
import sys
import threading
import time

DEADLINE = 60


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def connect(port):
    end = time.monotonic() + 20
    while True:
        try:
            return socket.create_connection(("127.0.0.1", port), timeout=20)
        except OSError:
            if time.monotonic() > end:
                raise
            time.sleep(0.02)


def recv_exactly(sock, n):
    data = b""
    while len(data) < n:
        chunk = sock.recv(n - len(data))
        if not chunk:
            break
        data += chunk
    return data


def outside_client(port):
    """Talks to tcp_outside.bas: our packing of every type against Basic's reading, and
    Basic's writing against the exact bytes expected."""
    with connect(port) as s:
        text = b"games"
        s.sendall(struct.pack("<BHif", 200, 40000, -7, 0.25) + struct.pack("<i", len(text)) + text + b"line one\r\n")
        want = struct.pack("<BHifi", 44, 65535, -2, 1.5, 3) + b"abc" + b"xy\r\n"
        got = recv_exactly(s, len(want))
        assert got == want, f"answer bytes {got!r}, expected {want!r}"
        s.sendall(struct.pack("<i", 2147483647) + b"tail!")


def silent_server(port):
    """Serves tcp_timeout.bas: two bytes, then nothing until the client goes."""
    with socket.create_server(("127.0.0.1", port)) as server:
        server.settimeout(30)
        conn, _ = server.accept()
        with conn:
            conn.sendall(b"\x01\x02")
            conn.settimeout(40)
            while conn.recv(4096):
                pass


def copy_peer(port):
    """Serves tcp_copystream.bas: checks the 200,003 bytes its CopyStream sends, then
    sends 150,001 bytes of its own and closes."""
    with socket.create_server(("127.0.0.1", port)) as server:
        server.settimeout(30)
        conn, _ = server.accept()
        with conn:
            conn.settimeout(30)
            got = recv_exactly(conn, 200003)
            want = bytes((k * 7) % 256 for k in range(200003))
            assert got == want, f"received {len(got)} bytes, first difference at " + str(
                next((i for i, (a, b) in enumerate(zip(got, want)) if a != b), min(len(got), len(want))))
            conn.sendall(bytes((k * 13 + 5) % 256 for k in range(150001)))


def garbage_sender(port):
    """Showers a session host with datagrams for 3.5 seconds: random bytes, and ENet
    headers with every command number, cut short or claiming huge sizes and counts."""
    rng = random.Random(1717)
    end = time.monotonic() + 3.5
    sent = 0
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        while time.monotonic() < end:
            kind = sent % 4
            if kind == 0:
                data = rng.randbytes(rng.randrange(0, 1400))
            else:
                peer = rng.choice([0x0FFF, 0x8FFF, 0xCFFF, rng.randrange(0, 0x10000)])
                command = rng.randrange(0, 16) | rng.choice([0, 0x80, 0x40])
                header = struct.pack(">HHBBH", peer, rng.randrange(0, 0x10000), command, rng.randrange(0, 256),
                                     rng.randrange(0, 0x10000))
                if kind == 1:  # a body cut anywhere
                    data = header + rng.randbytes(rng.randrange(0, 48))
                elif kind == 2:  # a fragment claiming 4 GiB in a million pieces
                    data = header + struct.pack(">HHIIII", 1, 40, 0xFFFFF, 0, 0xFFFFFFFF, 0) + b"x" * 40
                else:  # a connect asking for every channel and the largest window
                    data = header + struct.pack(">HBBIIIIIIIIII", 0, 0, 0, 0xFFFFFFFF, 0xFFFFFFFF, 255, 0, 0, 0, 0, 0, 0,
                                                rng.randrange(0, 1 << 32))
            s.sendto(data, ("127.0.0.1", port))
            sent += 1
            if sent % 64 == 0:
                time.sleep(0.005)


PY_PEERS = {"outside_client": outside_client, "silent_server": silent_server, "garbage_sender": garbage_sender,
            "copy_peer": copy_peer}


def kill_when_asked(source, proc, failures):
    """Reads a peer's output and kills it when it says "kill me"."""
    for line in proc.stdout:
        if line.strip() == "kill me":
            proc.kill()
            return
    failures.append(f"{os.path.basename(source)}: ended without asking to be killed")


def run_peers(runner, bin_dir, peers):
    port = free_port()
    env = dict(os.environ, QUENDEL_TEST_PORT=str(port), QUENDEL_SESSION_PORT=str(port))
    failures = []
    procs, threads = [], []
    for peer in peers:
        if peer.startswith("py:"):
            fn = PY_PEERS[peer[3:]]

            def run(fn=fn):
                try:
                    fn(port)
                except Exception as e:  # noqa: BLE001 - every failure of a peer fails the test
                    failures.append(f"{fn.__name__}: {e!r}")

            t = threading.Thread(target=run, daemon=True)
            t.start()
            threads.append(t)
        elif peer.startswith("kill:"):
            source, module = peer[5:].split("=", 1)
            proc = subprocess.Popen([os.path.join(bin_dir, "qdrun"), module], env=env, stdout=subprocess.PIPE,
                                    stderr=subprocess.DEVNULL, text=True)
            t = threading.Thread(target=kill_when_asked, args=(source, proc, failures), daemon=True)
            t.start()
            threads.append(t)
        else:
            source, module = peer.split("=", 1)
            procs.append((source, subprocess.Popen([runner, source, module, bin_dir], env=env,
                                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)))
    end = time.monotonic() + DEADLINE
    for source, proc in procs:
        try:
            out, _ = proc.communicate(timeout=max(1, end - time.monotonic()))
        except subprocess.TimeoutExpired:
            proc.kill()
            out, _ = proc.communicate()
            failures.append(f"{source}: did not end")
        if proc.returncode != 0:
            failures.append(f"{os.path.basename(source)}:\n{out}")
    for t in threads:
        t.join(max(1, end - time.monotonic()))
        if t.is_alive():
            failures.append("a Python peer did not end")
    return failures


ERROR_CASES = [
    ("udp closed", "UDP Stream does not exist"),
    ("udp as tcp", "TCP Stream does not exist"),
    ("tcp as udp", "UDP Stream does not exist"),
    ("server unknown", "TCP Server does not exist"),
    ("host index", "Host index out of range"),
    ("host index 0", "Host index out of range"),
    ("game twice", "Multiplayer game already started"),
    ("host twice", "Multiplayer game already started"),
    ("player without game", "Multiplayer game not started"),
    ("delete without game", "Multiplayer game not started"),
    ("send without game", "Multiplayer game not started"),
    ("receive without game", "Multiplayer game not started"),
    ("stopped game", "Multiplayer game not started"),
]


def run_errors(bin_dir, module):
    failures = []
    for case, message in ERROR_CASES:
        env = dict(os.environ, NET_CASE=case, SDL_VIDEODRIVER="offscreen", QUENDEL_SESSION_PORT=str(free_port()))
        r = subprocess.run([os.path.join(bin_dir, "runtime"), "--module", module], env=env,
                           capture_output=True, text=True, timeout=30)
        if message not in r.stderr or "reached" in r.stdout:
            failures.append(f"{case}: expected {message!r}; stdout {r.stdout!r} stderr {r.stderr!r}")
    return failures


def main():
    if sys.argv[1] == "--errors":
        failures = run_errors(sys.argv[2], sys.argv[3])
    else:
        failures = run_peers(sys.argv[1], sys.argv[2], sys.argv[3:])
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
