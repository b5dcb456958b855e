#!/usr/bin/env python3
"""Exports the hero: the skeleton file and one picture for each of its attachments.

Usage: export.py ASSETS_DIR
Writes ASSETS_DIR/skeleton/mavra.json and ASSETS_DIR/skeleton/NAME.png at the size the game
draws it (and NAME@2x.png at twice that). The output depends only on these sources and the
palette.
"""

import json
import os
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
import preflight  # noqa: E402

preflight.start(__file__, __doc__, programs=("rsvg-convert", "convert"))

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import rig  # noqa: E402


def render(svg, w, h, path):
    png = subprocess.run(
        ["rsvg-convert", "--format", "png", "--width", str(w), "--height", str(h)],
        input=svg.encode("utf-8"), stdout=subprocess.PIPE, check=True).stdout
    with open(path, "wb") as f:
        f.write(png)


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: export.py ASSETS_DIR\n")
        return 2
    folder = os.path.join(argv[1], "skeleton")
    os.makedirs(folder, exist_ok=True)
    document, pictures = rig.skeleton()
    with open(os.path.join(folder, "mavra.json"), "w", encoding="utf-8") as f:
        json.dump(document, f, indent=1, sort_keys=False)
        f.write("\n")
    for name, part in sorted(pictures.items()):
        render(part.svg(), part.w, part.h, os.path.join(folder, name + ".png"))
        render(part.svg(), 2 * part.w, 2 * part.h, os.path.join(folder, name + "@2x.png"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
