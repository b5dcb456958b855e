"""What each script of art/ does first, before it imports what it needs: answers --help and -h
with its usage, then names in one line each program or Python module it needs that is missing,
with the Debian package that brings it, instead of failing halfway with a traceback.
"""
import importlib.util
import shutil
import sys
from pathlib import Path

# The Debian package of each program and module the scripts call.
PACKAGES = {
    "rsvg-convert": "librsvg2-bin",
    "convert": "imagemagick",
    "identify": "imagemagick",
    "montage": "imagemagick",
    "numpy": "python3-numpy",
}


def start(script, doc, programs=(), modules=()):
    """Exits with the usage (`doc`) when asked for it, or with one line when a need is missing."""
    name = "art/%s/%s" % (Path(script).parent.name, Path(script).name)
    if any(arg in ("--help", "-h") for arg in sys.argv[1:]):
        print(doc.strip())
        sys.exit(0)
    missing = [p for p in programs if shutil.which(p) is None]
    missing += [m for m in modules if importlib.util.find_spec(m) is None]
    if missing:
        packages = sorted({PACKAGES[m] for m in missing})
        sys.exit("%s: %s missing; on Debian, install %s" % (
            name, ", ".join(missing) + (" is" if len(missing) == 1 else " are"), " ".join(packages)))
