#!/usr/bin/env python3
"""Exports the menu, head-up display and background pictures of the game.

Every picture is drawn here as SVG (from the shared palette) and rendered with rsvg-convert
into ASSETS/images/ as name.png at its size in content units and name@2x.png at twice it:
the six background strips (day and dusk: sky, far and near skyline), the title screen's
background, logo, portrait, signpost buttons and tossed pill, the round buttons and their
icons, the panels of the overlays, the head-up display, the bullet, the touch-zone mark and
the level tiles, stars, lock and page arrows of the level choice.

Usage: export.py ASSETS [NAME...]   (only the named pictures when names are given)
The output is the same, byte for byte, on every run.
"""

import concurrent.futures
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
import preflight  # noqa: E402

preflight.start(__file__, __doc__, programs=("rsvg-convert",))

sys.path.insert(0, str(Path(__file__).resolve().parent))

import panels  # noqa: E402
import scenery  # noqa: E402
import title  # noqa: E402
import widgets as wd  # noqa: E402
from svgkit import render  # noqa: E402


def pictures():
    """name -> (width, height, function returning the SVG)."""
    p = {
        "btnPause": (90, 95, lambda: wd.round_button(90, 95, "sun", "pause", uid="pa")),
        "btnResume": (90, 94, lambda: wd.round_button(90, 94, "teal", "play", uid="re")),
        "btnReload": (90, 94, lambda: wd.round_button(90, 94, "sun", "reload", uid="rl")),
        "btnMenu": (90, 94, lambda: wd.round_button(90, 94, "coral", "menu", uid="me")),
        "btnNext": (90, 94, lambda: wd.round_button(90, 94, "teal", "next", uid="ne")),
        "btnHome": (90, 94, lambda: wd.round_button(90, 94, "coral", "home", uid="ho")),
        "btnOk": (91, 95, lambda: wd.round_button(91, 95, "teal", "ok", uid="ok")),
        "btnGun": (101, 101, lambda: wd.round_button(101, 101, "coral", "gun", lip=6, uid="gu")),
        "btnJump": (90, 94, lambda: wd.round_button(90, 94, "teal", "jump", uid="ju")),
        "btn_red": (89, 90, lambda: wd.red_button(89, 90, False)),
        "btn_red_press": (89, 90, lambda: wd.red_button(89, 90, True)),
        "btn_quit": (89, 90, lambda: wd.quit_icon(89, 90)),
        "btn_on": (236, 62, lambda: wd.toggle(236, 62, True)),
        "btn_off": (236, 62, lambda: wd.toggle(236, 62, False)),
        "starFin": (76, 73, lambda: wd.star_image(76, 73, "sf")),
        "star": (34, 33, lambda: wd.star_image(34, 33, "st")),
        "lvlLock": (50, 60, lambda: wd.lock_image(50, 60)),
        "lvlBox": (150, 140, lambda: wd.level_tile(150, 140)),
        "prev": (80, 96, lambda: wd.page_arrow(80, 96, -1)),
        "next": (80, 96, lambda: wd.page_arrow(80, 96, 1)),
        "antibio": (68, 52, lambda: wd.pill_image(68, 52)),
        "bullet": (26, 16, lambda: wd.bullet(26, 16)),
        "touchZone": (200, 300, lambda: wd.touch_zone(200, 300)),
        "hudCoin": (160, 55, lambda: wd.hud_panel(160, 55, "coin")),
        "hudHealth": (159, 55, lambda: wd.hud_panel(159, 55, "health")),
        "boxPause": (645, 366, panels.box_pause),
        "boxFin": (561, 554, panels.box_fin),
        "bgMenu": (628, 428, panels.bg_menu),
        "boxLevel": (780, 540, panels.box_level),
    }
    p.update(scenery.pictures())
    p.update(title.pictures())
    return p


def main(argv):
    if len(argv) < 2:
        sys.stderr.write("usage: export.py ASSETS [NAME...]\n")
        return 2
    out = Path(argv[1]) / "images"
    out.mkdir(parents=True, exist_ok=True)
    only = set(argv[2:])
    jobs = []
    with tempfile.TemporaryDirectory() as work:
        for name, (w, h, make) in sorted(pictures().items()):
            if only and name not in only:
                continue
            svg = make()
            for scale, suffix in ((1, ""), (2, "@2x")):
                sub = Path(work) / ("x%d" % scale)
                sub.mkdir(exist_ok=True)
                jobs.append((svg, out / (name + suffix + ".png"), w * scale, h * scale, sub))
        with concurrent.futures.ThreadPoolExecutor(max_workers=8) as pool:
            for fut in [pool.submit(render, *j) for j in jobs]:
                fut.result()
    print("ui: %d pictures" % (len(jobs) // 2))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
