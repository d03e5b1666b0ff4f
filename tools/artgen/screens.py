"""Backgrounds and pictures of the intro, the lobby and the dialogs."""

import random

import battle
import hands
import hazards
import opponents
import ui
from svg import (AMBER, CREAM, CREAM_DARK, GLASS, GLASS_DARK, GOLD, GOLD_DARK, INK, RED, TEAL,
                 TEAL_DARK, WALL, WALL_DARK, WOOD, WOOD_DARK, WOOD_LIGHT, Doc, circle, darker,
                 ellipse, g, line, mix, path, poly, rect, star_points)

NIGHT = "#1c1f3a"
NIGHT_LOW = "#3a2a4a"


# --- intro ---------------------------------------------------------------------

def intro_back():
    d = Doc(1080, 1920)
    d.add(rect(0, 0, 1080, 1920, d.linear([(0, "#12142a"), (55, NIGHT), (100, NIGHT_LOW)]), stroke=None))
    rnd = random.Random(11)
    for _ in range(60):
        x, y, r = rnd.uniform(0, 1080), rnd.uniform(0, 1100), rnd.uniform(2, 6)
        d.add(circle(x, y, r, CREAM, stroke=None, opacity=rnd.uniform(0.4, 0.9)))
    d.add(circle(820, 260, 110, d.tone("#fff3c4", "#e8d59a", 64)))
    d.add(circle(780, 230, 18, "#e8d59a", stroke=None))
    d.add(circle(850, 310, 12, "#e8d59a", stroke=None))
    # the tavern front: roof, beams, lit windows, door
    d.add(path("M-20,1240 L540,900 L1100,1240 Z", d.tone("#5a2a22", "#3e1c18", 60)))
    d.add(rect(60, 1220, 960, 720, d.tone(WOOD, WOOD_DARK, 62)))
    for x in (60, 380, 700, 1020):
        d.add(rect(x - 14, 1220, 28, 720, WOOD_DARK))
    for x in (130, 770):
        d.add(rect(x, 1330, 180, 200, d.radial([(0, "#fff1c0"), (70, AMBER), (100, "#d9822b")])))
        d.add(line(x + 90, 1330, x + 90, 1530, INK, 8))
        d.add(line(x, 1430, x + 180, 1430, INK, 8))
        d.add(circle(x + 90, 1430, 320, d.radial([(0, AMBER, 0.3), (100, AMBER, 0)]), stroke=None))
    d.add(path("M430,1940 L430,1480 C430,1380 650,1380 650,1480 L650,1940 Z", d.tone(WOOD_LIGHT, WOOD, 60)))
    d.add(circle(610, 1680, 14, GOLD))
    d.add(rect(-10, 1860, 1100, 80, "#2a1a14"))
    d.add(ellipse(540, 1940, 700, 140, d.radial([(0, AMBER, 0.35), (100, AMBER, 0)]), stroke=None))
    return d


def studio_mark():
    d = Doc(600, 600)
    d.add(circle(300, 300, 270, d.tone(GOLD, GOLD_DARK, 62)))
    d.add(circle(300, 300, 222, d.tone(TEAL, TEAL_DARK, 62)))
    for i in range(24):
        d.add(poly(star_points(300, 300, 254, 244, 12, i * 15), stroke=None, fill="none"))
    # a flexed arm holding up a star: strength and a good time
    arm = ("M150,420 C150,360 170,320 210,300 C200,250 220,200 260,180 C300,160 330,190 320,220 "
           "C340,210 380,220 380,260 C380,300 340,320 300,316 C280,350 250,380 250,420 Z")
    d.add(path(arm, d.tone(CREAM, CREAM_DARK, 62)))
    d.add(path("M230,300 C250,280 280,280 300,300", stroke=INK, sw=7))
    d.add(poly(star_points(400, 170, 60, 26), d.tone(GOLD, GOLD_DARK, 60)))
    d.add(path("M120,440 L480,440", stroke=CREAM, sw=14))
    for x in (170, 300, 430):
        d.add(circle(x, 500, 12, GOLD, sw=5))
    return d


def title_sign():
    d = Doc(900, 500)
    for x in (170, 730):
        for i in range(4):
            d.add(ellipse(x, 14 + i * 24, 10, 16, stroke="#8a7a5a", sw=7))
        d.add(circle(x, 112, 16, GOLD, sw=6))
    # a shaped board with rounded corners and a dark drop edge
    board = "M40,130 L860,130 C880,130 890,140 890,160 L880,450 C880,474 866,486 842,486 L58,486 C34,486 20,474 20,450 L10,160 C10,140 20,130 40,130 Z"
    d.add(g([path(board, WOOD_DARK)], "translate(0 10)"))
    d.add(path(board, d.tone(WOOD_LIGHT, WOOD, 60, horizontal=False)))
    for y in (250, 370):
        d.add(path(f"M18,{y} L884,{y}", stroke=WOOD_DARK, sw=6))
    d.add(rect(60, 160, 780, 296, stroke=GOLD, sw=10, rx=24))
    d.add(rect(76, 176, 748, 264, WALL_DARK, stroke=None, rx=18, opacity=0.35))
    for x, y in ((40, 160), (860, 160), (40, 456), (860, 456)):
        d.add(ui.rivet(x, y, 10))
    d.add(poly(star_points(450, 166, 34, 15), GOLD, sw=6))
    return d


# --- lobby ---------------------------------------------------------------------

def lobby_back():
    d = Doc(1080, 1920)
    d.add(rect(0, 0, 1080, 1920, WALL, stroke=None))
    d.add(battle.planks(d, 1080, 0, 1920, 8, WALL, mix(WALL, WOOD, 0.16), 21))
    # a night window with the moon
    d.add(rect(700, 220, 300, 380, d.linear([(0, "#1b1f40"), (100, "#3a2a4a")]), sw=10))
    d.add(circle(900, 330, 50, "#fff3c4", stroke=None))
    d.add(line(850, 220, 850, 600, WOOD_DARK, 16))
    d.add(line(700, 410, 1000, 410, WOOD_DARK, 16))
    d.add(rect(700, 220, 300, 380, stroke=WOOD, sw=24))
    d.add(rect(700, 220, 300, 380, sw=8))
    # a fireplace glow on the left and shelves of bottles
    d.add(rect(60, 360, 420, 30, d.tone(WOOD_LIGHT, WOOD, 50, horizontal=False), sw=8))
    for i, x in enumerate(range(90, 460, 70)):
        col, dk = (GLASS, GLASS_DARK) if i % 2 else ("#8a3a2a", "#5e241a")
        d.add(path(f"M{x},{360} L{x},{300} L{x + 12},{284} L{x + 12},{258} L{x + 28},{258} L{x + 28},{284} L{x + 40},{300} L{x + 40},{360} Z", d.tone(col, dk, 60)))
    # the bar counter and barrels
    d.add(rect(-10, 1380, 1100, 60, d.tone(WOOD_LIGHT, WOOD, 50, horizontal=False), sw=8))
    d.add(rect(-10, 1440, 1100, 300, d.tone(WOOD, WOOD_DARK, 70), sw=8))
    for x in range(60, 1080, 180):
        d.add(rect(x, 1480, 120, 220, stroke=WOOD_DARK, sw=8, rx=10))
    for x in (110, 970):
        d.add(ellipse(x, 1300, 90, 110, d.tone(WOOD_LIGHT, WOOD, 60)))
        d.add(path(f"M{x - 86},1260 Q{x},1276 {x + 86},1260 M{x - 86},1340 Q{x},1356 {x + 86},1340", stroke=GOLD_DARK, sw=10))
    # floor
    d.add(rect(-10, 1740, 1100, 200, "#2a1a12", sw=8))
    for x in range(-200, 1300, 160):
        d.add(line(540 + (x - 540) * 0.7, 1740, x, 1920, WALL_DARK, 6))
    # lamps and light
    for x, y in ((200, 180), (540, 140)):
        d.add(battle.glow(d, x, y, 560, 0.45))
        d.add(battle.lamp(d, x, y, 0.9))
    d.add(battle.glow(d, 540, 1000, 720, 0.2))
    return d


PANEL_WINDOW = (130, 80, 500, 560)  # x, y, w, h of the portrait window in panel_frame


def panel_frame():
    d = Doc(760, 900)
    d.add(rect(14, 22, 732, 870, WOOD_DARK, rx=36))
    d.add(rect(14, 14, 732, 862, d.tone(GOLD, GOLD_DARK, 60), rx=36))
    d.add(rect(44, 44, 672, 802, d.tone(WOOD_LIGHT, WOOD, 62), rx=24))
    x, y, w, h = PANEL_WINDOW
    arch = f"M{x},{y + h} L{x},{y + 120} C{x},{y - 20} {x + w},{y - 20} {x + w},{y + 120} L{x + w},{y + h} Z"
    d.add(path(arch, d.linear([(0, "#5a3a2a"), (100, WALL_DARK)]), stroke=GOLD, sw=22))
    d.add(path(arch, sw=8))
    d.add(ellipse(x + w / 2, y + h * 0.55, w * 0.42, h * 0.4, d.radial([(0, AMBER, 0.35), (100, AMBER, 0)]), stroke=None))
    # name plate under the window
    d.add(rect(100, 680, 560, 130, d.tone(CREAM, CREAM_DARK, 70, horizontal=False), rx=20))
    d.add(rect(116, 696, 528, 98, stroke=GOLD_DARK, sw=5, rx=14))
    for px, py in ((70, 70), (690, 70), (70, 830), (690, 830)):
        d.add(ui.rivet(px, py, 11))
    return d


# --- dialog pictures ------------------------------------------------------------

INNKEEPER = opponents.Build(size=0.84, skin="#f0b48a", hair="#8a8a8a", hair_style="sides", jaw=1.15, belly=1.0,
                            mustache="handlebar", outfit="apron", shirt="#e9dcc0", upper_sleeve="#e9dcc0", extras=["rosy"])


def illust_greetings():
    d = Doc(700, 500)
    d.add(rect(0, 0, 700, 500, d.linear([(0, WALL), (100, WALL_DARK)]), rx=30))
    d.add(battle.glow(d, 350, 200, 360, 0.5))
    d.add(rect(40, 40, 160, 200, d.linear([(0, "#1b1f40"), (100, "#3a2a4a")]), sw=8))
    d.add(circle(150, 100, 26, "#fff3c4", stroke=None))
    d.embed(opponents.torso(INNKEEPER), "translate(130 250) scale(0.5)")
    d.embed(opponents.hand_waving(INNKEEPER), "translate(470 70) rotate(14) scale(0.7)")
    d.embed(opponents.head(INNKEEPER), "translate(220 20) scale(0.5)")
    d.embed(opponents.face(INNKEEPER, "normal"), "translate(220 20) scale(0.5)")
    # the counter he leans on, with a fresh mug for you
    d.add(rect(-4, 400, 708, 104, d.tone(WOOD_LIGHT, WOOD, 50, horizontal=False), rx=0))
    d.embed(battle.mug(), "translate(90 290) scale(0.6)")
    return d


def trophy_picture(colour, size, laurel, gems):
    d = Doc(700, 500)
    d.add(rect(0, 0, 700, 500, d.linear([(0, WALL), (100, WALL_DARK)]), rx=30))
    for i in range(16 if laurel else 10):
        a = i * (360 / (16 if laurel else 10))
        d.add(g([poly([(0, 0), (-30, -330), (30, -330)], AMBER, stroke=None, opacity=0.18)], f"translate(350 260) rotate({a})"))
    d.add(battle.glow(d, 350, 260, 260 * size, 0.5))
    d.add(rect(200, 420, 300, 50, d.tone(WOOD_LIGHT, WOOD, 50, horizontal=False), rx=10))
    top = 410 - 88 * 3.4 * size
    d.add(ui.trophy(d, 350, top, 3.4 * size, colour))
    if laurel:
        for sx in (-1, 1):
            for i in range(6):
                y = 400 - i * 46
                x = 350 + sx * (190 - i * 6)
                d.add(ellipse(x, y, 18, 34, d.tone("#6fae4a", "#4a7e32", 60), transform=f"rotate({sx * (30 + i * 8)} {x} {y})"))
    if gems:
        d.add(circle(350, top + 70 * size, 22 * size, RED, sw=6))
        d.add(circle(350 - 70 * size, top + 40 * size, 14 * size, TEAL, sw=5))
        d.add(circle(350 + 70 * size, top + 40 * size, 14 * size, TEAL, sw=5))
    for x, y, r in ((120, 120, 20), (580, 100, 26), (600, 330, 16), (100, 330, 14)):
        d.add(poly(star_points(x, y, r, r * 0.4, 4), GOLD, sw=5))
    return d


# --- tutorial cards -------------------------------------------------------------

def card(d):
    d.add(rect(10, 16, 880, 676, WOOD_DARK, rx=36))
    d.add(rect(10, 10, 880, 676, d.tone(WOOD_LIGHT, WOOD, 80), rx=36))
    d.add(rect(40, 40, 820, 616, d.tone(CREAM, CREAM_DARK, 94), rx=24))


def pointer(d, x, y, s=1.0, skin=hands.PLAYER_SKIN):
    """A tapping finger, its tip at (x, y)."""
    dk = darker(skin, 0.2)
    parts = [rect(-24, 0, 48, 150, d.tone(skin, dk, 64), rx=24),
             path("M-60,120 C-70,100 -40,90 -20,110 L40,100 C70,100 80,130 70,160 L60,250 L-60,250 C-80,200 -80,150 -60,120 Z", d.tone(skin, dk, 64)),
             path("M-10,20 q10,-8 20,0", sw=5),
             rect(-64, 236, 128, 60, d.tone(hands.PLAYER_SLEEVE, darker(hands.PLAYER_SLEEVE), 64), rx=14)]
    return g(parts, f"translate({x} {y}) scale({s})")


def tap_rings(x, y):
    return [circle(x, y, 40, stroke=RED, sw=8), circle(x, y, 70, stroke=RED, sw=6, opacity=0.6), circle(x, y, 100, stroke=RED, sw=4, opacity=0.3)]


def tutorial_easy():
    d = Doc(900, 700)
    card(d)
    d.embed(battle.hands_locked(), "translate(200 140) scale(1.2)")
    d.add(tap_rings(600, 300))
    d.add(pointer(d, 600, 300, 1.1))
    # the push: the clasp tips over to the left, the way it goes down in the duel
    d.add(path("M470,110 C360,40 170,90 130,330", stroke=INK, sw=30))
    d.add(path("M470,110 C360,40 170,90 130,330", stroke=TEAL, sw=16))
    d.add(poly([(86, 310), (174, 312), (128, 400)], TEAL, sw=7))
    return d


def tutorial_normal():
    d = Doc(900, 700)
    card(d)
    # left: a flying fist in its closing ring, tapped away
    d.embed(hazards.fist_target_ring(), "translate(50 90) scale(0.9)")
    d.embed(battle.fist(), "translate(70 110) scale(0.85)")
    d.add(tap_rings(240, 290))
    d.add(pointer(d, 240, 290, 0.9))
    d.add(line(450, 90, 450, 610, CREAM_DARK, 10))
    # right: the rage gauge full, then a tap on the bull's-eye
    d.embed(hazards.rage_gauge_frame(), "translate(480 70) scale(0.75)")
    d.embed(hazards.rage_gauge_fill(), "translate(532.5 85) scale(0.75)")
    for x, y, r in ((490, 60, 16), (830, 72, 13), (826, 160, 10)):
        d.add(poly(star_points(x, y, r * 1.8, r * 0.6, 4), GOLD, sw=5))
    d.add(poly([(630, 172), (690, 172), (660, 206)], GOLD, sw=6))
    d.embed(battle.bullseye(), "translate(540 214) scale(1.2)")
    d.add(pointer(d, 660, 334, 0.85))
    return d


def tutorial_hard():
    d = Doc(900, 700)
    card(d)
    d.embed(battle.bottle(), "translate(160 140) scale(1.3) rotate(-20 60 150)")
    d.embed(battle.mug(), "translate(520 180) scale(1.3) rotate(15 110 120)")
    d.add(pointer(d, 450, 300, 1.0))
    d.add(circle(450, 340, 170, stroke=INK, sw=44))
    d.add(circle(450, 340, 170, stroke=RED, sw=28))
    d.add(line(330, 460, 570, 220, INK, 44))
    d.add(line(330, 460, 570, 220, RED, 28))
    return d


def pictures():
    return {
        "intro_back": intro_back,
        "studio_mark": studio_mark,
        "title_sign": title_sign,
        "lobby_back": lobby_back,
        "panel_frame": panel_frame,
        "illust_greetings": illust_greetings,
        "illust_novice": lambda: trophy_picture("#c98a4a", 0.7, False, False),
        "illust_expert": lambda: trophy_picture("#c9d0d6", 0.85, False, True),
        "illust_master": lambda: trophy_picture(GOLD, 1.0, True, True),
        "tutorial_easy": tutorial_easy,
        "tutorial_normal": tutorial_normal,
        "tutorial_hard": tutorial_hard,
    }

