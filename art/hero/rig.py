"""The hero's rig: bones, slots, attachment pictures and the four animations.

Everything here is in game units (the skeleton as it stands on screen); the file is written at
2.5 times that, because the game reads it at a scale of 0.4. Her position is the skeleton's
origin, her soles are 50 below it, x grows forward (she runs to the right) and y downward.

Poses are given as body angles in degrees: the direction each limb points, measured as if her
hips were level (0 forward, 90 down towards her feet, -90 up). The rig turns them into the
bones' local rotations, so the animations stay readable.
"""

import math

import parts

FILE_SCALE = 2.5  # file units per game unit

HIP_Y = -4.5  # the pelvis, above her position
TORSO = 28.0
SHOULDER = 23.0

# Bone layout: name, parent, position in the parent's frame, length.
LAYOUT = [
    ("root", None, (0.0, 0.0), 0.0),
    ("hip", "root", (0.0, HIP_Y), 0.0),
    ("torso", "hip", (0.0, 0.0), TORSO),
    ("head", "torso", (TORSO, 0.0), 14.0),
    ("hair1", "head", (-10.5, -17.0), 12.0),
    ("hair2", "hair1", (11.0, 0.0), 12.0),
    ("arm_back_upper", "torso", (SHOULDER, -4.5), parts.ARM_UPPER),
    ("arm_back_lower", "arm_back_upper", (parts.ARM_UPPER, 0.0), parts.ARM_LOWER),
    ("arm_front_upper", "torso", (SHOULDER, 1.5), parts.ARM_UPPER),
    ("arm_front_lower", "arm_front_upper", (parts.ARM_UPPER, 0.0), parts.ARM_LOWER),
    ("blaster", "arm_front_lower", (parts.ARM_LOWER + 1.2, 0.4), 14.0),
    ("dizzy", "root", (-42.0, 4.0), 0.0),
    ("thigh_back", "hip", (-2.5, 2.0), parts.THIGH),
    ("shin_back", "thigh_back", (parts.THIGH, 0.0), parts.SHIN),
    ("foot_back", "shin_back", (parts.SHIN, 0.0), 10.0),
    ("thigh_front", "hip", (2.5, 2.0), parts.THIGH),
    ("shin_front", "thigh_front", (parts.THIGH, 0.0), parts.SHIN),
    ("foot_front", "shin_front", (parts.SHIN, 0.0), 10.0),
]
PARENT = {name: parent for name, parent, _, _ in LAYOUT}

# Which body angle each bone's rotation follows; the torso's is its own, the head's is
# relative to upright.
CHAIN = {
    "torso": None, "head": "torso",
    "hair1": "head", "hair2": "hair1",
    "arm_back_upper": "torso", "arm_back_lower": "arm_back_upper",
    "arm_front_upper": "torso", "arm_front_lower": "arm_front_upper", "blaster": "arm_front_lower",
    "thigh_back": None, "shin_back": "thigh_back", "foot_back": "shin_back",
    "thigh_front": None, "shin_front": "thigh_front", "foot_front": "shin_front",
}
ANGLED = list(CHAIN)

# The pose seen while she drops in from above the screen: arms out, hair flying up,
# knees bent for the landing.
SETUP = dict(
    hip_x=0.0, hip_y=0.0, hip_rot=0.0,
    torso=-94.0, head=-4.0,
    hair1=-140.0, hair2=-128.0,
    arm_back_upper=-140.0, arm_back_lower=-172.0,
    arm_front_upper=90.0, arm_front_lower=-22.0, blaster=0.0,
    thigh_back=104.0, shin_back=126.0, foot_back=28.0,
    thigh_front=68.0, shin_front=104.0, foot_front=6.0,
)


def world_of(pose, bone):
    """The body angle that a bone points along, for a pose of body angles."""
    if bone == "head":
        return pose["torso"] + 90.0 + pose["head"]
    return pose[bone]


def local_rotations(pose):
    """Bone rotations, relative to their parents, for a pose of body angles."""
    out = {"hip": pose["hip_rot"]}
    for bone, parent in CHAIN.items():
        base = 0.0 if parent is None else world_of(pose, parent)
        out[bone] = world_of(pose, bone) - base
    return out


def slots():
    """Slots in draw order, back to front: (slot, bone, setup attachment, {name: placement})."""
    out = []

    def add(slot, bone, made, setup=True, rotation=0.0, extra=None):
        part, (x, y) = made
        atts = {part.name: (part, x, y, rotation)}
        for other, (ox, oy) in (extra or []):
            atts[other.name] = (other, ox, oy, rotation)
        out.append((slot, bone, part.name if setup else None, atts))

    add("hair2", "hair2", parts.hair_lock("hair_tip", 13.0, 8.5))
    add("hair1", "hair1", parts.hair_lock("hair_tail", 12.0, 11.0, tie=True))
    back_sleeve = (parts.C["back_gown"], parts.C["back_gown_shade"])
    front_sleeve = (parts.C["gown"], parts.C["gown_shade"])
    add("arm_back_lower", "arm_back_lower",
        parts.forearm("forearm_back", parts.C["back_skin"], parts.C["back_skin_shade"]))
    add("arm_back_upper", "arm_back_upper",
        parts.limb("upper_arm_back", parts.ARM_UPPER, 4.2, 3.6, parts.C["back_skin"],
                   parts.C["back_skin_shade"], back_sleeve))
    for side, skin, shade, sock, sock_shade in (
            ("back", "back_skin", "back_skin_shade", "back_sock", "back_sock_shade"),
            ("front", "skin", "skin_shade", "sock", "sock_shade")):
        add("shin_" + side, "shin_" + side,
            parts.shin("shin_" + side, parts.C[skin], parts.C[shade]))
        add("foot_" + side, "foot_" + side,
            parts.foot("foot_" + side, parts.C[sock], parts.C[sock_shade]))
        add("thigh_" + side, "thigh_" + side,
            parts.thigh("thigh_" + side, parts.C[skin], parts.C[shade]))
    gown, _ = parts.gown()
    # The gown is drawn upright; in the torso's frame (x up the spine) it turns a quarter.
    out.append(("gown", "torso", "gown", {"gown": (gown, 8.5, 0.0, 90.0)}))
    head, at = parts.head("head")
    dizzy, _ = parts.head("head_dizzy", dizzy=True)
    shout, _ = parts.head("head_shout", shout=True)
    out.append(("head", "head", "head", {"head": (head, at[0], at[1], 0.0),
                                         "head_dizzy": (dizzy, at[0], at[1], 0.0),
                                         "head_shout": (shout, at[0], at[1], 0.0)}))
    add("blaster", "blaster", parts.blaster())
    flash, _ = parts.flash()
    out.append(("flash", "blaster", None, {"flash": (flash, 20.5, -5.5, 0.0)}))
    add("arm_front_lower", "arm_front_lower",
        parts.forearm("forearm_front", parts.C["skin"], parts.C["skin_shade"]))
    add("arm_front_upper", "arm_front_upper",
        parts.limb("upper_arm_front", parts.ARM_UPPER, 4.2, 3.6, parts.C["skin"],
                   parts.C["skin_shade"], front_sleeve))
    add("dizzy", "dizzy", parts.dizzy_stars(), setup=False)
    return out


# ---------------------------------------------------------------------------------------------
# Animations


def lerp(a, b, t):
    return a + (b - a) * t


def periodic(track, p):
    """Catmull-Rom through (phase, value) points of a looping track, at phase p in [0, 1)."""
    n = len(track)
    p %= 1.0
    i = max(k for k in range(n) if track[k][0] <= p)
    t0, t1 = track[i][0], (track[(i + 1) % n][0] if i + 1 < n else 1.0 + track[0][0])
    u = (p - t0) / (t1 - t0)

    def v(k):
        return track[k % n][1]

    p0, p1, p2, p3 = v(i - 1), v(i), v(i + 1), v(i + 2)
    if isinstance(p1, tuple):
        return tuple(_cr(a, b, c, d, u) for a, b, c, d in zip(p0, p1, p2, p3))
    return _cr(p0, p1, p2, p3, u)


def _cr(p0, p1, p2, p3, u):
    return 0.5 * ((2 * p1) + (-p0 + p2) * u + (2 * p0 - 5 * p1 + 4 * p2 - p3) * u * u
                  + (-p0 + 3 * p1 - 3 * p2 + p3) * u * u * u)


def leg_ik(hip, ankle):
    """Thigh and shin body angles that put the ankle at `ankle`, knee bending forward."""
    dx, dy = ankle[0] - hip[0], ankle[1] - hip[1]
    a, b = parts.THIGH, parts.SHIN
    d = min(math.hypot(dx, dy), a + b - 0.05)
    aim = math.degrees(math.atan2(dy, dx))
    bend = math.degrees(math.acos(max(-1.0, min(1.0, (a * a + d * d - b * b) / (2 * a * d)))))
    thigh = aim - bend
    kx = hip[0] + a * math.cos(math.radians(thigh))
    ky = hip[1] + a * math.sin(math.radians(thigh))
    shin = math.degrees(math.atan2(ankle[1] - ky, ankle[0] - kx))
    return thigh, shin


GROUND_ANKLE = 39.0  # ankle height when the foot is flat on the floor
GROUND = 48.8  # the underside of her soles, within their outline
SOLE = [(-6.5, 5.5), (-5.0, 9.8), (13.5, 9.8), (15.8, 5.5)]  # heel to toe tip, from the ankle


def sole_depth(angle):
    """How far below the ankle the lowest point of a foot turned by `angle` lies."""
    s, c = math.sin(math.radians(angle)), math.cos(math.radians(angle))
    return max(x * s + y * c for x, y in SOLE)
# Where one ankle goes over a stride, by phase: contact, stance, toe-off, kick, recovery,
# knee drive and reach.
ANKLE_PATH = [
    (0.00, (17.0, GROUND_ANKLE)),
    (0.14, (4.0, GROUND_ANKLE + 0.3)),
    (0.30, (-13.0, GROUND_ANKLE - 1.5)),
    (0.42, (-22.0, 29.0)),
    (0.55, (-16.0, 18.5)),
    (0.68, (0.0, 17.5)),
    (0.82, (14.0, 22.0)),
    (0.92, (19.0, 31.0)),
]
FOOT_PATH = [(0.00, -16.0), (0.14, -2.0), (0.30, 32.0), (0.42, 70.0), (0.55, 60.0),
             (0.68, 25.0), (0.82, -6.0), (0.92, -18.0)]
RUN_LENGTH = 0.9  # one stride of both legs, at a time scale of 1
RUN_KEYS = 18


def run_pose(p):
    """The running pose at phase p of the stride (0: front foot lands)."""
    w = 2 * math.pi
    bob = math.cos(2 * w * (p - 0.14))  # 1 at mid-stance, -1 in flight
    pose = dict(SETUP)
    pose["hip_y"] = 2.3 + 2.2 * bob
    pose["torso"] = -90.0 + 14.0 + 2.5 * bob
    pose["head"] = -9.0 - 2.0 * bob
    for side, offset, x in (("front", 0.0, 2.5), ("back", 0.5, -2.5)):
        hip = (x, HIP_Y + pose["hip_y"] + 2.0)
        ankle = periodic(ANKLE_PATH, p + offset)
        ankle = (ankle[0] + x * 0.4, ankle[1])
        thigh, shin = leg_ik(hip, ankle)
        pose["thigh_" + side] = thigh
        pose["shin_" + side] = shin
        pose["foot_" + side] = periodic(FOOT_PATH, p + offset)
        ankle = (ankle[0], min(ankle[1], GROUND - sole_depth(pose["foot_" + side])))
        thigh, shin = leg_ik(hip, ankle)
        pose["thigh_" + side] = thigh
        pose["shin_" + side] = shin
    # The free arm swings against the near leg; the blaster arm only sways.
    swing = math.cos(w * (p - 0.92))
    pose["arm_back_upper"] = 85.0 - 70.0 * swing
    pose["arm_back_lower"] = pose["arm_back_upper"] - 60.0 - 25.0 * swing
    sway = math.cos(w * (p - 0.42))
    pose["arm_front_upper"] = 92.0 + 7.0 * sway
    pose["arm_front_lower"] = -24.0 + 4.0 * sway
    pose["blaster"] = -2.0 * sway
    wave = math.sin(2 * w * p)
    pose["hair1"] = 172.0 + 8.0 * wave
    pose["hair2"] = pose["hair1"] + 4.0 + 12.0 * math.sin(2 * w * p - 1.3)
    return pose


def run():
    return [(RUN_LENGTH * i / RUN_KEYS, run_pose(i / RUN_KEYS)) for i in range(RUN_KEYS + 1)]


def bump(t, keys):
    """A piecewise-linear envelope through (time, value) keys, 0 outside them."""
    if t <= keys[0][0] or t >= keys[-1][0]:
        return 0.0
    for (t0, v0), (t1, v1) in zip(keys, keys[1:]):
        if t0 <= t <= t1:
            return lerp(v0, v1, (t - t0) / (t1 - t0))
    return 0.0


# The recoil of one shot: the barrel kicks up, the arm and shoulders are pushed back.
RECOIL = [(0.0, 0.0), (0.13, 0.0), (0.19, 1.0), (0.36, 0.85), (0.62, 0.0)]


def run_shoot():
    times = sorted({round(RUN_LENGTH * i / RUN_KEYS, 4) for i in range(RUN_KEYS + 1)}
                   | {0.13, 0.19, 0.36, 0.5, 0.62})
    frames = []
    for t in times:
        pose = run_pose(t / RUN_LENGTH)
        k = bump(t, RECOIL)
        pose["arm_front_upper"] += 12.0 * k
        pose["arm_front_lower"] -= 22.0 * k
        pose["blaster"] -= 28.0 * k
        pose["torso"] -= 14.0 * k
        pose["head"] += 4.0 * k
        pose["hip_x"] -= 3.0 * k
        pose["hair1"] -= 10.0 * k
        frames.append((t, pose))
    return frames


def posed(**changes):
    pose = dict(SETUP)
    pose.update(changes)
    return pose


JUMP_LENGTH = 0.8


def jump():
    push = posed(hip_y=-1.0, torso=-74.0, head=-10.0,
                 thigh_front=8.0, shin_front=84.0, foot_front=24.0,
                 thigh_back=118.0, shin_back=132.0, foot_back=78.0,
                 arm_back_upper=-28.0, arm_back_lower=-96.0,
                 arm_front_upper=88.0, arm_front_lower=-26.0, blaster=-4.0,
                 hair1=146.0, hair2=128.0)
    rise = posed(hip_y=-2.0, torso=-78.0, head=-8.0,
                 thigh_front=-6.0, shin_front=96.0, foot_front=30.0,
                 thigh_back=82.0, shin_back=140.0, foot_back=70.0,
                 arm_back_upper=-10.0, arm_back_lower=-80.0,
                 arm_front_upper=86.0, arm_front_lower=-28.0, blaster=-4.0,
                 hair1=150.0, hair2=136.0)
    tuck = posed(hip_y=-3.0, torso=-70.0, head=-14.0,
                 thigh_front=-28.0, shin_front=104.0, foot_front=38.0,
                 thigh_back=-8.0, shin_back=118.0, foot_back=44.0,
                 arm_back_upper=18.0, arm_back_lower=-54.0,
                 arm_front_upper=82.0, arm_front_lower=-30.0, blaster=-4.0,
                 hair1=176.0, hair2=182.0)
    hold = posed(hip_y=-3.0, torso=-72.0, head=-12.0,
                 thigh_front=-24.0, shin_front=100.0, foot_front=34.0,
                 thigh_back=-4.0, shin_back=116.0, foot_back=40.0,
                 arm_back_upper=8.0, arm_back_lower=-60.0,
                 arm_front_upper=84.0, arm_front_lower=-28.0, blaster=-4.0,
                 hair1=196.0, hair2=214.0)
    land = posed(hip_y=0.0, torso=-84.0, head=-6.0,
                 thigh_front=50.0, shin_front=96.0, foot_front=2.0,
                 thigh_back=92.0, shin_back=118.0, foot_back=26.0,
                 arm_back_upper=-70.0, arm_back_lower=-118.0,
                 arm_front_upper=92.0, arm_front_lower=-22.0, blaster=-2.0,
                 hair1=206.0, hair2=228.0)
    return [(0.0, push), (0.12, rise), (0.3, tuck), (0.55, hold), (JUMP_LENGTH, land)]


DIE_LENGTH = 1.1


def die():
    zap = posed(hip_y=-2.0, torso=-97.0, head=-6.0,
                hair1=-112.0, hair2=-84.0,
                arm_back_upper=-150.0, arm_back_lower=-160.0,
                arm_front_upper=14.0, arm_front_lower=4.0, blaster=-30.0,
                thigh_back=96.0, shin_back=98.0, foot_back=10.0,
                thigh_front=84.0, shin_front=90.0, foot_front=0.0)
    hop = posed(hip_y=-9.0, torso=-98.0, head=-10.0,
                hair1=-104.0, hair2=-78.0,
                arm_back_upper=-160.0, arm_back_lower=-178.0,
                arm_front_upper=-4.0, arm_front_lower=-14.0, blaster=-50.0,
                thigh_back=98.0, shin_back=104.0, foot_back=30.0,
                thigh_front=82.0, shin_front=92.0, foot_front=26.0)
    buckle = posed(hip_y=6.0, torso=-86.0, head=22.0,
                   hair1=-150.0, hair2=-130.0,
                   arm_back_upper=40.0, arm_back_lower=70.0,
                   arm_front_upper=48.0, arm_front_lower=30.0, blaster=40.0,
                   thigh_back=44.0, shin_back=132.0, foot_back=2.0,
                   thigh_front=30.0, shin_front=124.0, foot_front=-4.0)
    topple = posed(hip_x=-5.0, hip_y=22.0, hip_rot=-52.0, torso=-94.0, head=10.0,
                   hair1=-70.0, hair2=-50.0,
                   arm_back_upper=-150.0, arm_back_lower=-120.0,
                   arm_front_upper=36.0, arm_front_lower=6.0, blaster=-20.0,
                   thigh_back=40.0, shin_back=100.0, foot_back=10.0,
                   thigh_front=22.0, shin_front=76.0, foot_front=-10.0)
    flat = posed(hip_x=-8.0, hip_y=34.0, hip_rot=-88.0, torso=-92.0, head=-4.0,
                 hair1=-104.0, hair2=-96.0,
                 arm_back_upper=-100.0, arm_back_lower=-76.0,
                 arm_front_upper=30.0, arm_front_lower=10.0, blaster=-4.0,
                 thigh_back=30.0, shin_back=36.0, foot_back=-20.0,
                 thigh_front=16.0, shin_front=8.0, foot_front=-40.0)
    bounce = posed(hip_x=-8.0, hip_y=31.0, hip_rot=-86.0, torso=-94.0, head=-10.0,
                   hair1=-96.0, hair2=-80.0,
                   arm_back_upper=-110.0, arm_back_lower=-70.0,
                   arm_front_upper=60.0, arm_front_lower=70.0, blaster=40.0,
                   thigh_back=70.0, shin_back=84.0, foot_back=-30.0,
                   thigh_front=44.0, shin_front=60.0, foot_front=-50.0)
    rest = posed(hip_x=-8.0, hip_y=34.0, hip_rot=-88.0, torso=-92.0, head=-8.0,
                 hair1=-100.0, hair2=-92.0,
                 arm_back_upper=-104.0, arm_back_lower=-80.0,
                 arm_front_upper=104.0, arm_front_lower=128.0, blaster=96.0,
                 thigh_back=90.0, shin_back=90.0, foot_back=-84.0,
                 thigh_front=66.0, shin_front=112.0, foot_front=-70.0)
    return [(0.0, zap), (0.16, hop), (0.38, buckle), (0.62, topple), (0.82, flat),
            (0.96, bounce), (DIE_LENGTH, rest)]


ANIMATIONS = {
    "run_new": (run, RUN_LENGTH, {}),
    "run_shoot": (run_shoot, RUN_LENGTH, {"flash": [(0.0, None), (0.14, "flash"), (0.26, None)],
                                          "head": [(0.0, "head_shout"), (0.5, "head")]}),
    "jump": (jump, JUMP_LENGTH, {"head": [(0.0, "head_shout"), (0.5, "head")]}),
    "die": (die, DIE_LENGTH, {"head": [(0.0, "head_dizzy")],
                              "dizzy": [(0.0, None), (0.84, "dizzy_stars")]}),
}


# ---------------------------------------------------------------------------------------------
# The file


def r3(x):
    return round(x, 3) + 0.0


def setup_bones():
    rot = local_rotations(SETUP)
    bones = []
    for name, parent, (x, y), length in LAYOUT:
        bone = {"name": name}
        if parent:
            bone["parent"] = parent
        if x:
            bone["x"] = r3(x * FILE_SCALE)
        if y:
            bone["y"] = r3(y * FILE_SCALE)
        if rot.get(name, 0.0):
            bone["rotation"] = r3(rot[name])
        if length:
            bone["length"] = r3(length * FILE_SCALE)
        bones.append(bone)
    return bones


def unwrap(values):
    out = [values[0]]
    for v in values[1:]:
        while v - out[-1] > 180:
            v -= 360
        while v - out[-1] < -180:
            v += 360
        out.append(v)
    return out


def animation_json(frames, length, slot_keys):
    setup = local_rotations(SETUP)
    bones = {}
    locals_by_frame = [local_rotations(p) for _, p in frames]
    for bone in ["hip"] + ANGLED:
        deltas = unwrap([rot[bone] - setup[bone] for rot in locals_by_frame])
        if all(abs(d) < 1e-4 for d in deltas):
            continue
        bones.setdefault(bone, {})["rotate"] = [
            {"time": r3(t), "angle": r3(d)} for (t, _), d in zip(frames, deltas)]
    moves = [(p["hip_x"] - SETUP["hip_x"], p["hip_y"] - SETUP["hip_y"]) for _, p in frames]
    if any(abs(x) > 1e-4 or abs(y) > 1e-4 for x, y in moves):
        bones.setdefault("hip", {})["translate"] = [
            {"time": r3(t), "x": r3(x * FILE_SCALE), "y": r3(y * FILE_SCALE)}
            for (t, _), (x, y) in zip(frames, moves)]
    out = {"duration": r3(length), "bones": bones}
    if slot_keys:
        out["slots"] = {slot: {"attachment": [{"time": r3(t), "name": name} for t, name in keys]}
                        for slot, keys in slot_keys.items()}
    return out


def skeleton():
    """The whole file, and the pictures it names: (document, {attachment: Part})."""
    pictures = {}
    slot_list = []
    for slot, bone, setup, atts in slots():
        entry = {"name": slot, "bone": bone}
        if setup:
            entry["attachment"] = setup
        entry["attachments"] = {}
        for name, (part, x, y, rotation) in atts.items():
            # Trim the picture to what is drawn and keep its drawing where it was.
            dx, dy = part.fit()
            r = math.radians(rotation)
            x += dx * math.cos(r) - dy * math.sin(r)
            y += dx * math.sin(r) + dy * math.cos(r)
            pictures[name] = part
            att = {"x": r3(x * FILE_SCALE), "y": r3(y * FILE_SCALE),
                   "width": r3(part.w * FILE_SCALE), "height": r3(part.h * FILE_SCALE)}
            if rotation:
                att["rotation"] = r3(rotation)
            entry["attachments"][name] = att
        slot_list.append(entry)
    animations = {name: animation_json(make(), length, keys)
                  for name, (make, length, keys) in ANIMATIONS.items()}
    return {"bones": setup_bones(), "slots": slot_list, "animations": animations}, pictures
