#!/usr/bin/env python3
"""Exports the level pictures (roof tiles, buildings, posters, pill, nurses, helicopter).

Usage: export.py ASSETS_DIR
Writes ASSETS_DIR/images/tile/NAME.png at its native size and NAME@2x.png at twice that size.
The output depends on nothing but these sources, the palette and the installed typeface.
Set LEVEL_ART_ONLY to a space-separated list of names to export only those while drawing.
"""

import os
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
import preflight  # noqa: E402

preflight.start(__file__, __doc__, programs=("rsvg-convert",))

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import tiles  # noqa: E402
import buildings  # noqa: E402
import posters  # noqa: E402
import pill  # noqa: E402
import nurses  # noqa: E402
import helicopter  # noqa: E402


def pictures():
    """Every picture: name -> (width, height, svg text)."""
    out = {}
    for module in (tiles, buildings, posters, pill, nurses, helicopter):
        out.update(module.all_pieces())
    return out


def render(svg, w, h, path):
    png = subprocess.run(
        ["rsvg-convert", "--format", "png", "--width", str(w), "--height", str(h)],
        input=svg.encode("utf-8"),
        stdout=subprocess.PIPE,
        check=True,
    ).stdout
    with open(path, "wb") as f:
        f.write(png)


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: export.py ASSETS_DIR\n")
        return 2
    folder = os.path.join(argv[1], "images", "tile")
    os.makedirs(folder, exist_ok=True)
    only = set(os.environ.get("LEVEL_ART_ONLY", "").split()) or None
    for name, (w, h, svg) in sorted(pictures().items()):
        if only and name not in only:
            continue
        render(svg, w, h, os.path.join(folder, name + ".png"))
        render(svg, 2 * w, 2 * h, os.path.join(folder, name + "@2x.png"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
