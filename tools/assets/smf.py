"""A small Standard MIDI File reader: enough to prove a file parses and to time it as a player
plays it (to the end of its longest track), and to end every track with the music."""
import struct


class MidiError(Exception):
    pass


def _varlen(data, pos):
    value = 0
    for _ in range(4):
        if pos >= len(data):
            raise MidiError("a length runs past the end of its track")
        byte = data[pos]
        pos += 1
        value = (value << 7) | (byte & 0x7F)
        if not byte & 0x80:
            return value, pos
    raise MidiError("a variable-length number is longer than four bytes")


# Data bytes that follow each channel message kind (by its high nibble).
DATA_BYTES = {0x8: 2, 0x9: 2, 0xA: 2, 0xB: 2, 0xC: 1, 0xD: 1, 0xE: 2}


def _track_events(data):
    """Yields (absolute tick, kind, payload, position of the event's delta): kind is 'tempo',
    'note' (a sounding note-on), 'channel' (any other channel message) or 'end'."""
    pos, tick, status = 0, 0, None
    while pos < len(data):
        start = pos
        delta, pos = _varlen(data, pos)
        tick += delta
        if pos >= len(data):
            raise MidiError("a track ends inside an event")
        byte = data[pos]
        if byte == 0xFF:
            kind, pos = data[pos + 1], pos + 2
            length, pos = _varlen(data, pos)
            payload = data[pos:pos + length]
            pos += length
            if kind == 0x51:
                yield tick, "tempo", int.from_bytes(payload, "big"), start
            elif kind == 0x2F:
                yield tick, "end", None, start
                return
        elif byte in (0xF0, 0xF7):
            length, pos = _varlen(data, pos + 1)
            pos += length
        else:
            if byte & 0x80:
                status, pos = byte, pos + 1
            elif status is None:
                raise MidiError("running status with no status byte before it")
            pos += DATA_BYTES[status >> 4]
            yield tick, "note" if status >> 4 == 0x9 and data[pos - 1] > 0 else "channel", None, start
    raise MidiError("a track has no end-of-track event")


def read(data):
    """Returns (format, tracks, seconds, notes) or raises MidiError."""
    if data[:4] != b"MThd" or len(data) < 14:
        raise MidiError("no MThd header")
    fmt, count, division = struct.unpack(">HHH", data[8:14])
    if division & 0x8000:
        raise MidiError("SMPTE time division is not used by General MIDI songs")
    tempos, last_tick, notes = [], 0, 0
    for track in _tracks(data, count):
        for tick, kind, value, _ in _track_events(track):
            last_tick = max(last_tick, tick)
            if kind == "tempo":
                tempos.append((tick, value))
            elif kind == "note":
                notes += 1
    return fmt, count, _seconds(sorted(tempos), last_tick, division), notes


def _tracks(data, count):
    pos = 8 + struct.unpack(">I", data[4:8])[0]
    for _ in range(count):
        if data[pos:pos + 4] != b"MTrk":
            raise MidiError("a track chunk is missing")
        length = struct.unpack(">I", data[pos + 4:pos + 8])[0]
        track = data[pos + 8:pos + 8 + length]
        if len(track) != length:
            raise MidiError("a track is cut short")
        yield track
        pos += 8 + length


def _varlen_bytes(value):
    out = [value & 0x7F]
    while value > 127:
        value >>= 7
        out.append(0x80 | (value & 0x7F))
    return bytes(reversed(out))


def end_with_the_music(data):
    """Moves each track's end no later than the last end of a track that plays notes. A player
    loops at the end of the longest track, so a tempo track that runs on would leave silence
    before every restart."""
    count = struct.unpack(">H", data[10:12])[0]
    tracks = list(_tracks(data, count))
    events = [list(_track_events(track)) for track in tracks]
    music_end = max((e[-1][0] for e in events if any(kind == "note" for _, kind, _, _ in e)),
                    default=0)
    out = bytearray(data[:8 + struct.unpack(">I", data[4:8])[0]])
    for track, track_events in zip(tracks, events):
        tick, _, _, start = track_events[-1]
        if tick > music_end:
            before = track_events[-2][0] if len(track_events) > 1 else 0
            track = track[:start] + _varlen_bytes(max(music_end - before, 0)) + b"\xff\x2f\x00"
        out += b"MTrk" + struct.pack(">I", len(track)) + track
    return bytes(out)


def _seconds(tempos, end, division):
    seconds, tick, tempo = 0.0, 0, 500000
    for at, value in tempos + [(end, None)]:
        seconds += (min(at, end) - tick) * tempo / division / 1e6
        tick = min(at, end)
        if value is not None:
            tempo = value
    return seconds
