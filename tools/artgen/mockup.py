#!/usr/bin/env python3
"""Composes mock-ups of the screens from the pictures, using the anchors of
assets/art/README.md, and renders them with svgtool (the game's rasterizer).

    python3 tools/artgen/mockup.py [OUT_DIR]     (default /tmp/art-mock)

Layout lines: picture, where its pivot lands, scale, angle, alpha, pivot."""
import math
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ART = os.path.join(ROOT, "assets", "art")
TOOL = os.environ.get("SVGTOOL", os.path.join(ROOT, "build-art", "svgtool"))

sys.path.insert(0, HERE)
import opponents  # noqa: E402

# The arms' rig of src/Scene/Battle.cpp (keep the two in step), in art pixels from the screen's
# centre with y up; canvas() turns them into the layout's top-left, y-down units.
PLAYER_ELBOW = (30, -810)
PLAYER_FOREARM, WRIST_TO_GRIP = 600, 175
ENEMY_SHOULDER, ENEMY_ELBOW = (-220, 110), (-210, -360)
ENEMY_FINGERS, ENEMY_HAND_TILT, ENEMY_WRIST = (0, 46), -30, (-60, -70)
ENEMY_LIMB = 440  # arm_upper and arm_lower, joint to joint
LEAN, SWING, WRIST_BEND, SQUASH = 2, 28, 40, 0.38


def canvas(p):
    return 540 + p[0], 960 - p[1]


class Layout:
    def __init__(self, w=1080, h=1920, clear="#000000"):
        self.lines = [f"{w} {h} {clear}"]

    def put(self, name, x, y, scale=1.0, angle=0.0, alpha=1.0, pivot=None, stretch=1.0):
        px, py = pivot if pivot else (-1, -1)
        self.lines.append(f"{ART}/{name}.svg {x:.1f} {y:.1f} {scale} {angle:.2f} {alpha} {px} {py} {stretch:.3f}")

    def render(self, out):
        txt = out[:-4] + ".txt"
        with open(txt, "w") as f:
            f.write("\n".join(self.lines) + "\n")
        subprocess.run([TOOL, "compose", txt, out], check=True)


def up(degrees):
    a = math.radians(degrees)
    return -math.sin(a), math.cos(a)


def arm_pair(L, n, rate):
    """The opponent's arm leaning on the table and the clasp; rate 0 = the player's arm down (to
    the right), 1 = the opponent's (to the left). Returns the player's forearm pose."""
    p = f"enemy{n:02d}_"
    u = 2 * rate - 1
    turn = LEAN + SWING * u
    shorten = 1 - SQUASH * u * u
    a = up(turn)
    wrist = (PLAYER_ELBOW[0] + a[0] * PLAYER_FOREARM * shorten, PLAYER_ELBOW[1] + a[1] * PLAYER_FOREARM * shorten)
    clasp = turn + WRIST_BEND * u * abs(u)
    c = up(clasp)
    grip = (wrist[0] + c[0] * WRIST_TO_GRIP, wrist[1] + c[1] * WRIST_TO_GRIP)
    side = (c[1], -c[0])
    enemy_wrist = (grip[0] + side[0] * ENEMY_WRIST[0] + c[0] * ENEMY_WRIST[1],
                   grip[1] + side[1] * ENEMY_WRIST[0] + c[1] * ENEMY_WRIST[1])
    reach = (enemy_wrist[0] - ENEMY_ELBOW[0], enemy_wrist[1] - ENEMY_ELBOW[1])
    hang = (ENEMY_ELBOW[0] - ENEMY_SHOULDER[0], ENEMY_SHOULDER[1] - ENEMY_ELBOW[1])
    L.put(p + "arm_upper", *canvas(ENEMY_SHOULDER), angle=-math.degrees(math.atan2(hang[0], hang[1])), pivot=(130, 60),
          stretch=math.hypot(*hang) / ENEMY_LIMB)
    L.put(p + "arm_shoulder", *canvas(ENEMY_SHOULDER))
    L.put(p + "arm_lower", *canvas(ENEMY_ELBOW), angle=-math.degrees(math.atan2(-reach[0], reach[1])), pivot=(130, 500),
          stretch=math.hypot(*reach) / ENEMY_LIMB)
    # the opponent's fist behind, then the player's hand, both turned with the clasp
    fingers = (grip[0] + side[0] * ENEMY_FINGERS[0] + c[0] * ENEMY_FINGERS[1],
               grip[1] + side[1] * ENEMY_FINGERS[0] + c[1] * ENEMY_FINGERS[1])
    if rate < 0.8:
        L.put(p + "hand_grip", *canvas(fingers), angle=-(clasp + ENEMY_HAND_TILT), pivot=(150, 110))
    else:  # pressed well over: the back of his hand, its knuckles past the player's fingers
        back = (ENEMY_FINGERS[0] - 20, ENEMY_FINGERS[1] + 60)
        knuckle_row = (grip[0] + side[0] * back[0] + c[0] * back[1], grip[1] + side[1] * back[0] + c[1] * back[1])
        L.put(p + "hand_back", *canvas(knuckle_row), 320 / 300, angle=-(clasp + ENEMY_HAND_TILT), pivot=(150, 100))
    knuckles = (grip[0] - c[0] * 10, grip[1] - c[1] * 10)
    L.put("player_hand", *canvas(knuckles), angle=-clasp, pivot=(130, 80))
    return turn, shorten


def battle(n, out, face="normal", crowd="normal", rate=0.5):
    L = Layout(clear="#3b2418")
    p = f"enemy{n:02d}_"
    L.put("battle_back", 540, 960)
    L.put("crowd_" + crowd, 540, 560)
    L.put(p + "torso", 540, 1000)
    L.put(p + "head", 540, 760, pivot=(260, 600))
    L.put(p + "face_" + face, 540, 760, pivot=(260, 600))
    L.put("table", 540, 1520)
    L.put(p + "hand_open", *canvas((320, -280)))  # his free hand on the table
    turn, shorten = arm_pair(L, n, rate)
    L.put("player_arm", *canvas(PLAYER_ELBOW), angle=-turn, pivot=(130, 630), stretch=shorten)
    # hazards in flight
    L.put("bottle", 860, 700, 1.0, 35)
    L.put("mug", 230, 560, 1.0, -20)
    L.put(p + "fist", 760, 1260, 0.9)
    L.put("bullseye", 540, 420, 0.8, 0, 0.9)
    # HUD
    L.put("gauge_frame", 540, 90)
    L.put("gauge_fill_time", 540 - 440 * 0.35, 90, pivot=(440, 35), scale=1.0)
    L.put("time_base", 540, 200, 0.8)
    L.put("button_round", 990, 230, 0.8)
    L.put("icon_pause", 990, 224, 0.8)
    L.put("gauge_frame", 210, 1850, 0.36)
    L.put("gauge_fill_tap", 210, 1850, 0.36)
    L.put("time_base", 210, 1760, 0.7)
    L.put("gauge_frame", 870, 1850, 0.36)
    L.put("gauge_fill_rage", 870, 1850, 0.36)
    L.put("player_fist", 880, 1690, 0.8)
    L.render(out)


def opponent_sheet(out):
    L = Layout(2600, 2000, "#5a4030")
    for i in range(10):
        x, y = 260 + (i % 5) * 520, 330 + (i // 5) * 1000
        p = f"enemy{i + 1:02d}_"
        L.put(p + "torso", x, y + 450, 0.57)
        L.put(p + "head", x, y + 250, 0.57, pivot=(260, 600))
        L.put(p + "face_normal", x, y + 250, 0.57, pivot=(260, 600))
        for j, f in enumerate(("strain", "weak")):
            L.put(p + "head", x - 120 + j * 240, y + 640, 0.4)
            L.put(p + "face_" + f, x - 120 + j * 240, y + 640, 0.4)
    L.render(out)


def lobby(out):
    L = Layout(clear="#3b2418")
    L.put("lobby_back", 540, 960)
    L.put("title_sign", 540, 250)
    L.put("chitchat_bubble", 540, 560)
    L.put("panel_frame", 540, 1050)
    L.put("enemy01_head", 540, 1060, 0.8, pivot=(260, 600))
    L.put("enemy01_face_normal", 540, 1060, 0.8, pivot=(260, 600))
    L.put("padlock", 540, 1000, 0.6, 0, 0.0)
    for i, s in enumerate(("star_on", "star_on", "star_off")):
        L.put(s, 400 + i * 140, 1410, 0.8)
    L.put("arrow_left", 90, 1050)
    L.put("arrow_right", 990, 1050)
    L.put("button_big", 540, 1640)
    corners = [(100, 100, "icon_sound_on"), (260, 100, "icon_music_on"), (980, 100, "icon_language"),
               (100, 1820, "icon_letters"), (260, 1820, "icon_achievements"), (420, 1820, "icon_leaderboard"),
               (660, 1820, "icon_rate"), (820, 1820, "icon_more_games"), (980, 1820, "icon_reset")]
    for x, y, icon in corners:
        L.put("button_round", x, y, 0.85)
        L.put(icon, x, y - 6, 0.85)
    L.render(out)


def result(out):
    L = Layout(clear="#3b2418")
    L.put("battle_back", 540, 960)
    L.put("pixel_white", 540, 960, 120, 0, 0.0)
    L.put("result_banner", 540, 380)
    L.put("score_panel", 540, 900)
    L.put("burst", 860, 1180, 0.5)
    for i, y in enumerate((1390, 1600, 1800)):
        L.put("button_big", 540, y, 0.9)
    L.put("icon_retry", 300, 1594, 0.8)
    L.render(out)


def pause_and_curtain(out):
    L = Layout(clear="#3b2418")
    L.put("battle_back", 540, 960)
    L.put("board", 540, 960)
    for i, y in enumerate((760, 960)):
        L.put("button_big", 540, y, 0.9)
    for x, icon in ((400, "icon_sound_on"), (680, "icon_music_off")):
        L.put("button_round", x, 1200)
        L.put(icon, x, 1194)
    L.put("curtain_left", 140, 960)
    L.put("curtain_right", 940, 960)
    L.render(out)


def dialogs(out):
    L = Layout(clear="#3b2418")
    L.put("lobby_back", 540, 960)
    L.put("paper", 540, 960)
    L.put("illust_greetings", 540, 620)
    L.put("button_big", 540, 1500, 0.8)
    L.render(out)


def intro(out):
    L = Layout(clear="#000000")
    L.put("intro_back", 540, 960)
    L.put("studio_mark", 540, 1300, 0.6)
    L.put("title_sign", 540, 600, 1.0, -4, pivot=(450, 0))
    L.render(out)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "/tmp/art-mock"
    os.makedirs(out, exist_ok=True)
    for n, face, crowd, rate in ((1, "normal", "normal", 0.5), (2, "strain", "mad", 0.3), (3, "weak", "wild", 0.8),
                                 (6, "normal", "normal", 0.6), (8, "strain", "mad", 0.45), (10, "normal", "wild", 0.5)):
        battle(n, f"{out}/battle_{n:02d}.png", face, crowd, rate)
    opponent_sheet(f"{out}/opponents.png")
    done = {"lobby": lobby, "result": result, "pause": pause_and_curtain, "dialog": dialogs, "intro": intro}
    for name, make in done.items():
        try:
            make(f"{out}/{name}.png")
        except subprocess.CalledProcessError:
            print("incomplete:", name)


if __name__ == "__main__":
    main()
