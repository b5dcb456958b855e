#!/usr/bin/env python3
"""Lays the exported pictures out as the game's screens do, for judging them by eye.

Usage: preview.py ASSETS OUTDIR   writes OUTDIR/screen_*.png and OUTDIR/sheet.png
"""

import base64
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
import preflight  # noqa: E402

preflight.start(__file__, __doc__, programs=("rsvg-convert", "montage", "convert"))

FONT = "Bebas Neue"


class Screen:
    def __init__(self, assets):
        self.assets = Path(assets)
        self.parts = []

    def uri(self, name):
        p = self.assets / "images" / (name if name.endswith(".png") else name + ".png")
        return "data:image/png;base64," + base64.b64encode(p.read_bytes()).decode()

    def img(self, name, x, y, w, h, anchor="c", alpha=1.0, flip=False):
        if anchor == "c":
            x, y = x - w / 2.0, y - h / 2.0
        elif anchor == "bc":
            x, y = x - w / 2.0, y - h
        elif anchor == "tr":
            x = x - w
        tr = ' transform="translate(%s 0) scale(-1 1)"' % (2 * x + w) if flip else ""
        self.parts.append('<image x="%s" y="%s" width="%s" height="%s" opacity="%s" '
                          'preserveAspectRatio="none" xlink:href="%s"%s/>'
                          % (x, y, w, h, alpha, self.uri(name), tr))

    def text(self, s, x, y, size, top=False, fill="#ffffff"):
        base = y + 0.75 * size if top else y + 0.25 * size
        self.parts.append('<text x="%s" y="%s" font-family="%s" font-size="%s" text-anchor="middle" font-weight="bold" '
                          'fill="%s">%s</text>' % (x, base, FONT, size, fill, s))

    def rect(self, x, y, w, h, fill, opacity=1.0):
        self.parts.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s" opacity="%s"/>'
                          % (x, y, w, h, fill, opacity))

    def save(self, path, w=960, h=640):
        svg = ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
               'width="%d" height="%d">%s</svg>' % (w, h, "".join(self.parts)))
        svg_path = Path(str(path) + ".svg")
        svg_path.write_text(svg)
        subprocess.run(["rsvg-convert", "-o", str(path), str(svg_path)], check=True)
        svg_path.unlink()


def tile_exists(assets, name):
    return (Path(assets) / "images" / "tile" / (name + ".png")).exists()


def play_screen(assets, mood, out, overlay=None):
    s = Screen(assets)
    pre = "bgA" if mood == "day" else "bgB"
    offs = (-300, -500, -170)
    for i, off in enumerate(offs, 1):
        s.img("%s_0%d" % (pre, i), off, 0, 960, 640, anchor="tl")
        s.img("%s_0%d" % (pre, i), off + 960, 0, 960, 640, anchor="tl")
    # a stand-in course: two roofs with a gap, and a raised block
    if tile_exists(assets, "bottom_building01"):
        s.img("tile/bottom_building01", -120, 400, 640, 240, anchor="tl")
        s.img("tile/bottom_building02", 688, 400, 816, 240, anchor="tl")
    else:
        for x, w in ((-120, 640), (688, 600)):
            s.rect(x, 424, w, 216, "#c8553d")
            s.rect(x, 424, w, 12, "#2b1b3d")
    s.img("antibio", 560, 330, 64, 48)
    s.img("antibio", 624, 330, 64, 48)
    s.img("bullet", 420, 360, 26, 16)
    s.text("Level: 1", 480, 0, 30, top=True)
    s.img("hudCoin", 10, 0, 160, 55, anchor="tl")
    s.text("27", 90, 0, 32, top=True)
    s.img("hudHealth", 10, 55, 159, 55, anchor="tl")
    s.text("3", 90, 55, 32, top=True)
    s.img("btnPause", 950, 10, 90, 95, anchor="tr")
    s.img("btnGun", 70.5, 640 - 60.5, 101, 101)
    s.img("btnJump", 960 - 65, 640 - 57, 90, 94)
    if overlay == "pause":
        s.rect(0, 0, 960, 640, "#000000", 0.35)
        s.img("boxPause", 480, 320, 645, 366)
        s.text("PAUSE", 480, 186, 54)
        for x, n in ((320, "btnResume"), (480, "btnReload"), (640, "btnMenu")):
            s.img(n, x, 352, 90, 94)
    elif overlay in ("finish", "die"):
        s.rect(0, 0, 960, 640, "#000000", 0.35)
        s.img("boxFin", 480, 320, 561, 554)
        s.text("LEVEL CLEARED!" if overlay == "finish" else "YOU DIED!", 480, 82, 42)
        if overlay == "finish":
            for x in (364, 480):
                s.img("starFin", x, 194, 76, 73)
        s.text("Pills collected:", 480, 260, 26)
        s.text("27" if overlay == "finish" else "3", 480, 340, 100)
        xs = ((360, "btnMenu"), (480, "btnReload"), (600, "btnNext")) if overlay == "finish" else \
            ((380, "btnMenu"), (580, "btnReload"))
        for x, n in xs:
            s.img(n, x, 520, 90, 94)
    s.save(out)


def title_screen(assets, out, overlay=None):
    s = Screen(assets)
    s.img("bgYellow", 480, 320, 960, 640)
    s.img("logo", 480, 220, 552, 355)
    s.img("splash_H", 80, 640, 206, 640, anchor="bc")
    signs = (("settings", 280, 169, 184, "OPTIONS", 14, 100, 30),
             ("play", 480, 158, 246, "PLAY", 6, 92, 30),
             ("more", 680, 169, 184, "MORE GAMES", 2, 106, 22),
             ("rate", 860, 169, 399, "RATE US", -6, 138, 30))
    for name, x, w, h, label, dx, dy, size in signs:
        pressed = overlay == "pressed" and name == "play"
        s.img("splash_btn_%s%s" % (name, "Hover" if pressed else ""), x, 640, w, h, anchor="bc")
        s.text(label, x + dx, 640 - h + dy, size)
    s.img("antibio", 150, 420, 68, 52)
    s.img("antibio", 820, 180, 68, 52)
    if overlay == "options":
        s.rect(0, 0, 960, 640, "#000000", 0.35)
        s.img("bgMenu", 480, 320, 628, 428)
        s.text("OPTIONS", 480, 144, 40)
        s.text("AUDIO", 360, 300, 54)
        s.img("btn_on", 604, 304, 236, 62)
        s.img("btnOk", 480, 460, 91, 95)
    elif overlay == "other":
        s.rect(0, 0, 960, 640, "#000000", 0.35)
        s.img("otherGames", 480, 320, 800, 557)
        s.img("btn_red", 830, 70, 89, 90)
        s.img("btn_quit", 830, 70, 89, 90)
    s.save(out)


def level_screen(assets, out, tile=(150, 140), star=(34, 33), lock=(50, 60), arrow=(80, 96)):
    s = Screen(assets)
    s.img("bgYellow", 480, 320, 960, 640)
    s.img("boxLevel", 480, 320, 780, 540)
    tw, th = tile
    left = 480 - (3 * tw + 3 * 20) / 2.0
    top = 320 + 28 - (2 * th + 2 * 10) / 2.0
    n = 0
    stars = {1: 3, 2: 2, 3: 1}
    for r in (1, 2):
        for c in (1, 2, 3):
            n += 1
            x = left + c * (tw + 20) - tw / 2.0 - 10
            y = top + r * (th + 10) - th / 2.0 - 5
            s.img("lvlBox", x, y, tw, th)
            if n <= 4:
                s.text(str(n), x, y - 20, 40)
                for k in (1, 2, 3):
                    sx = x - tw / 2.0 + k * tw / 4.0
                    sy = y + th / 2.0 - star[1] / 2.0 - 12
                    s.img("star", sx, sy, star[0], star[1], alpha=1.0 if stars.get(n, 0) >= k else 0.3)
            else:
                s.img("lvlLock", x, y - 14, lock[0], lock[1])
    s.img("prev", 116 + arrow[0] / 2.0, 320, arrow[0], arrow[1])
    s.img("next", 960 - 116 - arrow[0] / 2.0, 320, arrow[0], arrow[1])
    s.text("CHOOSE   LEVEL", 480, 86, 34)
    s.img("btnHome", 50, 590, 90, 94)
    s.save(out)


def main(argv):
    assets, outdir = argv[1], Path(argv[2])
    outdir.mkdir(parents=True, exist_ok=True)
    title_screen(assets, outdir / "screen_title.png")
    title_screen(assets, outdir / "screen_title_pressed.png", "pressed")
    title_screen(assets, outdir / "screen_options.png", "options")
    title_screen(assets, outdir / "screen_other.png", "other")
    level_screen(assets, outdir / "screen_levels.png")
    play_screen(assets, "day", outdir / "screen_day.png")
    play_screen(assets, "dusk", outdir / "screen_dusk.png")
    play_screen(assets, "day", outdir / "screen_pause.png", "pause")
    play_screen(assets, "dusk", outdir / "screen_finish.png", "finish")
    play_screen(assets, "day", outdir / "screen_die.png", "die")
    imgs = sorted(str(p) for p in (Path(assets) / "images").glob("*.png") if "@2x" not in p.name)
    subprocess.run(["montage"] + imgs + ["-background", "#8fa3b8", "-geometry", "+6+6", "-tile", "8x",
                                          "-label", "%t", str(outdir / "sheet.png")], check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))


# Where the game writes white text on a picture: (picture, centre x, centre y, width, height)
# of the capitals, in the picture's own units.
TEXT_SPOTS = [
    ("boxPause", 322.5, 45, 104, 38), ("boxFin", 280.5, 36, 203, 30), ("boxFin", 280.5, 215, 141, 20),
    ("boxFin", 280.5, 292, 121, 70), ("bgMenu", 314, 35, 102, 28), ("bgMenu", 194, 190, 97, 38),
    ("boxLevel", 390, 33, 160, 24), ("lvlBox", 75, 46, 33, 28), ("hudCoin", 80, 13, 40, 22),
    ("hudHealth", 80, 13, 40, 22), ("splash_btn_settings", 98.5, 97, 77, 21),
    ("splash_btn_play", 85, 89, 46, 21), ("splash_btn_more", 86.5, 104, 88, 15),
    ("splash_btn_rate", 78.5, 135, 75, 21), ("splash_btn_settingsHover", 98.5, 97, 77, 21),
    ("splash_btn_playHover", 85, 89, 46, 21), ("splash_btn_moreHover", 86.5, 104, 88, 15),
    ("splash_btn_rateHover", 78.5, 135, 75, 21),
]


def pixels(path):
    import numpy as np
    from svgkit import png_size
    w, h = png_size(path)
    raw = subprocess.run(["convert", str(path), "-depth", "8", "rgba:-"], check=True,
                         capture_output=True).stdout
    return np.frombuffer(raw, dtype=np.uint8).reshape(h, w, 4).astype(float) / 255.0


def contrast_of(region, backdrop=(0.16, 0.42, 0.75)):
    import numpy as np
    rgb = region[..., :3] * region[..., 3:4] + np.array(backdrop) * (1 - region[..., 3:4])
    lin = np.where(rgb <= 0.04045, rgb / 12.92, ((rgb + 0.055) / 1.055) ** 2.4)
    lum = lin @ np.array([0.2126, 0.7152, 0.0722])
    return 1.05 / (np.percentile(lum, 90) + 0.05)


def check_contrast(assets):
    """Prints the contrast of white text against the lightest tenth of what lies behind it."""
    worst = 99
    for name, cx, cy, w, h in TEXT_SPOTS:
        px = pixels(Path(assets) / "images" / (name + ".png"))
        reg = px[int(cy - h / 2):int(cy + h / 2), int(cx - w / 2):int(cx + w / 2)]
        c = contrast_of(reg)
        worst = min(worst, c)
        print("%-26s %6.1f %6.1f  %.2f%s" % (name, cx, cy, c, "  LOW" if c < 3 else ""))
    for strip in ("bgA_01", "bgB_01"):
        px = pixels(Path(assets) / "images" / (strip + ".png"))
        band = px[3:27]
        c = min(contrast_of(band[:, x:x + 90]) for x in range(0, 960 - 90, 15))
        print("%-26s level name band  %.2f%s" % (strip, c, "  LOW" if c < 3 else ""))
    return worst
