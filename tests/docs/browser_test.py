#!/usr/bin/env python3
"""The one-page command reference in a real headless browser (Debian's chromium): the page
loads and its script runs, a search for "pitch" keeps ChannelPitch and SoundPitch and hides
the rest, an empty search shows every entry, and every internal link of the page as the
browser built it names an element of it.

Usage: browser_test.py REFERENCE_HTML
"""
import html.parser
import pathlib
import shutil
import subprocess
import sys
import tempfile


class Page(html.parser.HTMLParser):
    """The entries (id, hidden or not), the ids, the internal links and the count line."""

    def __init__(self):
        super().__init__()
        self.entries, self.ids, self.links, self.count = {}, set(), [], None
        self._in_count = False

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        classes = (a.get("class") or "").split()
        if "id" in a:
            self.ids.add(a["id"])
        if "cmd" in classes:
            self.entries[a["id"]] = "hidden" in classes
        if tag == "a" and (a.get("href") or "").startswith("#"):
            self.links.append(a["href"][1:])
        self._in_count = a.get("id") == "count"

    def handle_data(self, data):
        if self._in_count:
            self.count = data
            self._in_count = False


def load(browser, page, query):
    """The page's DOM after its script ran, in a fresh profile each time."""
    with tempfile.TemporaryDirectory() as profile:
        url = page.resolve().as_uri() + ("?q=" + query if query else "")
        dom = subprocess.run(
            [browser, "--headless", "--no-sandbox", "--disable-gpu", "--user-data-dir=" + profile, "--dump-dom", url],
            capture_output=True, text=True, timeout=120, check=True).stdout
    parsed = Page()
    parsed.feed(dom)
    return parsed


def main():
    page = pathlib.Path(sys.argv[1])
    browser = shutil.which("chromium") or shutil.which("chromium-browser")
    if not browser:
        print("FAIL: no chromium to test the reference in (scripts/setup installs it)")
        return 1
    failures = []

    everything = load(browser, page, "")
    shown = [e for e, hidden in everything.entries.items() if not hidden]
    if len(everything.entries) < 400 or len(shown) != len(everything.entries):
        failures.append(f"without a search {len(shown)} of {len(everything.entries)} entries show")
    if everything.count != f"{len(everything.entries)} commands":
        failures.append(f"the count line reads {everything.count!r} for {len(everything.entries)} entries")
    broken = sorted({link for link in everything.links if link not in everything.ids})
    if not everything.links or broken:
        failures.append(f"{len(everything.links)} internal links, unresolved: {broken[:10]}")

    pitch = load(browser, page, "pitch")
    found = {e for e, hidden in pitch.entries.items() if not hidden}
    for wanted in ("channelpitch", "soundpitch"):
        if wanted not in found:
            failures.append(f"searching 'pitch' does not show {wanted}")
    for unwanted in ("loadimage", "channelvolume", "cls"):
        if unwanted in found:
            failures.append(f"searching 'pitch' shows {unwanted}")

    two_words = load(browser, page, "channel+pitch")
    found = {e for e, hidden in two_words.entries.items() if not hidden}
    if "channelpitch" not in found or "soundpitch" in found:
        failures.append(f"searching 'channel pitch' shows {sorted(found)}")

    for f in failures:
        print("FAIL:", f)
    print(f"{len(everything.entries)} entries, {len(everything.links)} internal links checked in {browser}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
