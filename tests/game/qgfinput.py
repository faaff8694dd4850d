#!/usr/bin/env python3
"""Scripted mouse input for toolkit tests, from widget names instead of pixels.

Reads the directives in a test program's comments and writes a QUENDEL_INPUT script:

  ; screen: W H                 the display size, for windows centred on it (default 640 480)
  ; layout: FILE LABEL          the layout table after .LABEL in FILE (relative to the test)
  ; msgbox: NAME KIND WIDTH     a message box of that kind and width (NAME.ok, .yes, .no, .cancel)
  ; input: FRAME ACTION ...     one action, at the frame the program has presented

Actions: move T | press T | release | click T | hold T FRAMES | drag T T [FRAMES] |
wheel NOTCHES | raw EVENT... (a line of the script as it is). A click holds the button for
two frames. Targets T: NAME (the widget's middle; a check box's box; a list's first row),
NAME.title (a window's title bar), NAME@row:K (a list's row K), NAME@left and NAME@right
(a slider's ends), NAME@DX,DY (from the widget's corner), or X,Y on the screen.

The layout table is the one the program builds its widgets from (game/qgf/layout.bas): a
window's inside begins 2 right of and 23 below its corner; widgets of the screen (parent 0)
go into a window without a title bar, whose inside begins at (2, 0)."""
import re
import sys
from pathlib import Path

ROW, STRIP, TITLE = 18, 16, 20


def data_records(path, label):
    """The Data records after .label, up to the record of kind "end"."""
    lines = Path(path).read_text(encoding="utf-8").splitlines()
    start = next(i for i, line in enumerate(lines) if line.strip().lower() == "." + label.lower())
    values, records = [], []
    for line in lines[start + 1:]:
        line = line.strip()
        if line.lower().startswith("data "):
            values += [v.strip() for v in re.findall(r'"[^"]*"|[^,;]+', line[5:].split(";")[0]) if v.strip()]
        while len(values) >= 13:
            record = [v[1:-1] if v.startswith('"') else int(v) for v in values[:13]]
            del values[:13]
            if record[0] == "end":
                return records
            records.append(record)
    sys.exit(f"qgfinput: the table {label} in {path} has no end record")


class Layout:
    def __init__(self, width, height):
        self.screen = (width, height)
        self.widgets = {}  # name -> (kind, screen x, screen y, width, height, window)

    def add_table(self, records):
        inside, window = (2, 0), None
        for kind, name, x, y, w, h, *_ in records:
            if kind == "window":
                if x == -1:
                    x = (self.screen[0] - w) // 2
                if y == -1:
                    y = (self.screen[1] - h) // 2
                inside, window = (x + 2, y + 23), (x, y, w, h)
                self.widgets[name] = (kind, x, y, w, h, window)
                continue
            if kind == "screen":
                inside, window = (2, 0), None
                continue
            if kind == "slider":
                w += 2  # the track is two pixels wider than asked
            if kind == "checkbox":
                w, h = 15, 15  # the box; the label beside it takes clicks too
            if name:
                self.widgets[name] = (kind, inside[0] + x, inside[1] + y, w, h, window)

    def add_msgbox(self, prefix, kind, width):
        x, y = (self.screen[0] - width) // 2, (self.screen[1] - 100) // 2
        left, by = x + 2, y + 23 + 100 - 55
        buttons = {0: {"ok": (width - 60) // 2}, 1: {"yes": 10, "no": width - 74},
                   2: {"yes": 10, "no": (width - 60) // 2, "cancel": width - 74}}[kind]
        for name, bx in buttons.items():
            self.widgets[prefix + "." + name] = ("button", left + bx, by, 60, 20, (x, y, width, 100))

    def point(self, target):
        if re.fullmatch(r"-?\d+,-?\d+", target):
            return tuple(int(v) for v in target.split(","))
        name, _, where = target.partition("@")
        if name.endswith(".title") and name not in self.widgets:
            kind, x, y, w, h, _ = self.widgets[name[:-6]]
            return x + w // 3, y + TITLE // 2
        if name not in self.widgets:
            sys.exit(f"qgfinput: no widget named {name!r} in the layout")
        kind, x, y, w, h, _ = self.widgets[name]
        if where.startswith("row:"):
            return x + (w - STRIP) // 2, y + (int(where[4:]) - 1) * ROW + ROW // 2
        if where == "left":
            return x, y + h // 2
        if where == "right":
            return x + w - 1, y + h // 2
        if where:
            dx, dy = (int(v) for v in where.split(","))
            return x + dx, y + dy
        if kind == "listbox":
            return x + (w - STRIP) // 2, y + ROW // 2
        return x + w // 2, y + h // 2


def events(layout, frame, action, args):
    move = lambda f, t: f"{f} mouse move {layout.point(t)[0]} {layout.point(t)[1]}"
    if action == "move":
        return [move(frame, args[0])]
    if action == "press":
        return [move(frame, args[0]), f"{frame} mouse down 1"]
    if action == "release":
        return [f"{frame} mouse up 1"]
    if action == "click":
        return [move(frame, args[0]), f"{frame} mouse down 1", f"{frame + 2} mouse up 1"]
    if action == "hold":
        return [move(frame, args[0]), f"{frame} mouse down 1", f"{frame + int(args[1])} mouse up 1"]
    if action == "drag":
        steps = int(args[2]) if len(args) > 2 else 5
        (x0, y0), (x1, y1) = layout.point(args[0]), layout.point(args[1])
        out = [f"{frame} mouse move {x0} {y0}", f"{frame} mouse down 1"]
        for i in range(1, steps + 1):
            out.append(f"{frame + 1 + i} mouse move {x0 + (x1 - x0) * i // steps} {y0 + (y1 - y0) * i // steps}")
        return out + [f"{frame + steps + 3} mouse up 1"]
    if action == "wheel":
        return [f"{frame} mouse wheel {int(args[0])}"]
    if action == "raw":
        return [f"{frame} " + " ".join(args)]
    sys.exit(f"qgfinput: unknown action {action!r}")


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: qgfinput.py TEST.bas OUTPUT.input")
    source = Path(sys.argv[1])
    directives = re.findall(r"^\s*;\s*(screen|layout|msgbox|input):\s*(.*)$", source.read_text(encoding="utf-8"), re.M)
    screen = next((v.split() for d, v in directives if d == "screen"), ["640", "480"])
    layout = Layout(int(screen[0]), int(screen[1]))
    script = []
    for directive, value in directives:
        words = value.split()
        if directive == "layout":
            layout.add_table(data_records(source.parent / words[0], words[1]))
        elif directive == "msgbox":
            layout.add_msgbox(words[0], int(words[1]), int(words[2]))
        elif directive == "input":
            script += [(int(words[0]), n, e) for n, e in enumerate(events(layout, int(words[0]), words[1], words[2:]))]
    script.sort(key=lambda item: (int(item[2].split()[0]), item[0], item[1]))
    Path(sys.argv[2]).write_text("# written by tests/game/qgfinput.py from " + source.name + "\n" +
                                 "".join(e + "\n" for _, _, e in script), encoding="ascii")


if __name__ == "__main__":
    main()
