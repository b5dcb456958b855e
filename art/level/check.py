#!/usr/bin/env python3
"""Checks the exported level pictures against what the levels rely on.

Usage: check.py ASSETS_DIR     (exit status 1 and a list of faults when something is off)

- every picture exists at its size, and its @2x at twice that size;
- tile pieces are opaque to every edge, so no seam or dark fringe can show between them;
- in every sheet the margin and the gaps between frames are clear, so no frame bleeds into
  its neighbour when drawn scaled;
- every sheet frame rests on its lower edge and nothing is cut off at its top or sides;
- in the nurses' walk the figure is centred.
"""

import os
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
import preflight  # noqa: E402

preflight.start(__file__, __doc__, programs=("identify", "convert"), modules=("numpy",))

import numpy as np  # noqa: E402

TILES = ["%s_%s" % (r, c) for r in ("top", "center", "bottom") for c in ("left", "center", "right")]
SIZES = dict({t: (64, 64) for t in TILES}, bottom_building01=(634, 235), bottom_building02=(822, 235),
             affiche01=(171, 309), affiche02=(125, 167), affiche03=(125, 167), affiche04=(117, 211),
             antibio=(68, 52), nurseboy01=(1812, 246), nurseboy02=(1822, 248), nursegirl01=(1702, 250),
             nursegirl02=(1692, 246), helicopter=(1342, 406))
SHEETS = {"nurseboy01": (179, 120, 10, 2), "nurseboy02": (180, 121, 10, 2), "nursegirl01": (168, 122, 10, 2),
          "nursegirl02": (167, 120, 10, 2), "helicopter": (333, 200, 4, 2)}


def alpha(path):
    size = subprocess.run(["identify", "-format", "%w %h", path], stdout=subprocess.PIPE, check=True).stdout.split()
    w, h = int(size[0]), int(size[1])
    raw = subprocess.run(["convert", path, "-depth", "8", "rgba:-"], stdout=subprocess.PIPE, check=True).stdout
    return np.frombuffer(raw, np.uint8).reshape(h, w, 4)[:, :, 3]


def check_sheet(name, a, z, faults):
    fw, fh, cols, rows = SHEETS[name]
    fw, fh = fw * z, fh * z
    step_x, step_y, m = fw + 2 * z, fh + 2 * z, 2 * z
    inside = np.zeros(a.shape, bool)
    for r in range(rows):
        for c in range(cols):
            x, y = m + step_x * c, m + step_y * r
            inside[y:y + fh, x:x + fw] = True
            f = a[y:y + fh, x:x + fw]
            if max(f[0].max(), f[:, 0].max(), f[:, -1].max()) > 0:
                faults.append("%s@%dx frame c%d r%d is cut off at its top or sides" % (name, z, c, r))
            if f[-z:].max() < 200:
                faults.append("%s@%dx frame c%d r%d does not reach its lower edge" % (name, z, c, r))
            if name.startswith("nurse") and c < 8:
                xs = np.nonzero(f[int(fh * 0.6):].max(axis=0) > 40)[0]  # legs: props may reach ahead
                if xs.size and abs((xs[0] + xs[-1]) / 2 - fw / 2) > 14 * z:
                    faults.append("%s@%dx walk frame c%d r%d is off centre" % (name, z, c, r))
    if a[~inside].max() > 0:
        faults.append("%s@%dx paints into its margin or gaps" % (name, z))


def main(argv):
    folder = os.path.join(argv[1], "images", "tile")
    faults = []
    for name, (w, h) in sorted(SIZES.items()):
        for suffix, z in (("", 1), ("@2x", 2)):
            path = os.path.join(folder, name + suffix + ".png")
            if not os.path.exists(path):
                faults.append("missing " + path)
                continue
            a = alpha(path)
            if a.shape != (h * z, w * z):
                faults.append("%s is %dx%d, not %dx%d" % (path, a.shape[1], a.shape[0], w * z, h * z))
                continue
            if name in TILES and a.min() < 255:
                faults.append("%s%s is not opaque everywhere" % (name, suffix))
            if name in SHEETS:
                check_sheet(name, a, z, faults)
    for f in faults:
        print(f)
    print("%d fault(s)" % len(faults))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
