"""The ten opponents, all drawn from one parametric body so they stay alike in
style while growing bigger, scarier and better dressed from 1 to 10.

Every opponent's pieces share the same boxes and anchor points (see
assets/art/README.md); the build changes only what is drawn inside them."""

import math

import hands
from battle import punch
from svg import (AMBER, CREAM, GOLD, GOLD_DARK, INK, RED, RED_DARK, STEEL, STEEL_DARK, TEAL, TEAL_DARK,
                 WHITE, Doc, circle, darker, ellipse, g, lighter, line, mix, path, poly, rect,
                 scale_about, star_points)

HEAD_W, HEAD_H = 520, 600
TORSO_W, TORSO_H = 900, 700
SHOULDER_AT = (230, 200)  # the arm's shoulder joint in torso units, same for everyone


class Build:
    def __init__(self, **kw):
        self.size = 0.7  # 0.7 (skinny) .. 1.0 (giant)
        self.skin = "#f0c49a"
        self.hair = "#6b4428"
        self.hair_style = "short"
        self.hat = None
        self.beard = None
        self.mustache = None
        self.brow = None
        self.jaw = 1.0
        self.belly = 0.0
        self.shirt = CREAM
        self.outfit = "shirt"
        self.upper_sleeve = None  # None = bare upper arm
        self.lower_sleeve = None
        self.cuff = None
        self.arm_skin = None  # iron arm of the stranger
        self.scars = []
        self.eyepatch = False
        self.extras = []
        self.menace = 0.0  # 0 friendly .. 1 the most fearsome: brows, lids and grin follow it
        self.__dict__.update(kw)
        self.brow = self.brow or darker(self.hair, 0.2)
        self.arm_skin = self.arm_skin or self.skin

    @property
    def k(self):
        return (self.size - 0.7) / 0.3

    @property
    def bulk(self):
        """How thick the limbs are: size, plus padding for the chubby."""
        return self.k + 0.35 * self.belly

    @property
    def head_scale(self):
        return 0.8 + 0.2 * self.k


OPPONENTS = [
    # 1 skinny farmhand: straw hat, freckles, overalls
    Build(size=0.7, skin="#f2c7a0", hair="#e0b04a", hair_style="messy", hat="straw", jaw=0.82,
          outfit="overalls", shirt="#e9dcc0", upper_sleeve="#e9dcc0", extras=["freckles"]),
    # 2 chubby baker: chef's toque, curly mustache, apron
    Build(size=0.78, skin="#f3b894", hair="#7a4a2a", hair_style="sides", hat="toque", jaw=1.22, belly=1.0,
          mustache="curly", outfit="apron", shirt="#faf4e8", upper_sleeve="#faf4e8", extras=["rosy", "flour"]),
    # 3 sailor: striped shirt, cap, short beard, anchor tattoo
    Build(size=0.8, skin="#d99a6c", hair="#2e2420", hair_style="short", hat="sailor", jaw=1.0,
          beard="chin", outfit="striped", shirt=WHITE, upper_sleeve=WHITE, extras=["anchor"]),
    # 4 lumberjack: beanie, big ginger beard, plaid flannel
    Build(size=0.86, skin="#eab08a", hair="#c0612b", hair_style="short", hat="beanie", jaw=1.05,
          beard="bushy", mustache="bushy", outfit="flannel", shirt="#b8322f", upper_sleeve="#b8322f", extras=["hairy"]),
    # 5 blacksmith: bald, goggles, leather apron, soot
    Build(size=0.9, skin="#b0714a", hair="#1f1a18", hair_style="bald", hat="goggles", jaw=1.12,
          mustache="chevron", outfit="smith", shirt="#6b4a32", cuff="#5a3a26", extras=["soot"]),
    # 6 pirate captain: tricorn, eyepatch, black beard, red coat
    Build(size=0.92, skin="#c98d63", hair="#1c1616", hair_style="long", hat="tricorn", jaw=1.08,
          beard="braids", mustache="thin", outfit="coat", shirt="#8e1b2b", upper_sleeve="#8e1b2b",
          lower_sleeve="#8e1b2b", cuff="#f4ecdc", eyepatch=True, scars=["cheek"], extras=["earring"]),
    # 7 masked wrestler: full mask, bare chest, taped wrists
    Build(size=0.95, skin="#d6a070", hair="#1f1a18", hair_style="bald", hat="mask", jaw=1.12,
          outfit="wrestler", shirt=RED, cuff=WHITE, extras=["muscle"]),
    # 8 giant viking: horned helmet, braided blond beard, fur cloak
    Build(size=1.0, skin="#efbd96", hair="#e8c25a", hair_style="long", hat="horns", jaw=1.18,
          beard="long", mustache="droop", outfit="viking", shirt="#3e5a7a", cuff="#6b4a32",
          scars=["eye"], extras=["armring", "muscle"]),
    # 9 the tavern's champion: pompadour, handlebar mustache, waistcoat, medal
    Build(size=1.0, skin="#a86a44", hair="#181414", hair_style="pompadour", hat="headband", jaw=1.15,
          mustache="handlebar", outfit="champion", shirt="#fbf6ea", upper_sleeve="#fbf6ea", cuff=GOLD,
          extras=["muscle", "goldtooth"]),
    # 10 the legendary iron-armed stranger: hood, grey stubble, scars, an arm of iron
    Build(size=1.0, skin="#c9a184", hair="#8d8d8d", hair_style="bald", hat="hood", jaw=1.1,
          beard="stubble", mustache="stubble", outfit="cloak", shirt="#2c2b33", arm_skin=STEEL,
          scars=["cross", "brow"], extras=["iron", "glow"]),
]
# They grow meaner from the first to the last.
for _n, _b in enumerate(OPPONENTS):
    _b.menace = 0.15 + 0.85 * _n / (len(OPPONENTS) - 1)


def head_group(b, items):
    return g(items, scale_about(HEAD_W / 2, HEAD_H, b.head_scale))


# --- head ------------------------------------------------------------------------

def skull_path(jaw):
    j = jaw
    return (f"M260,92 C372,92 432,176 432,300 C432,392 {260 + 176 * j},{452} {260 + 150 * j},{508} "
            f"C{260 + 118 * j},{560} {260 + 60 * j},{582} 260,582 C{260 - 60 * j},{582} {260 - 118 * j},{560} {260 - 150 * j},{508} "
            f"C{260 - 176 * j},{452} 88,392 88,300 C88,176 148,92 260,92 Z")


def hair_piece(doc, b):
    h, dk = b.hair, darker(b.hair, 0.25)
    s = b.hair_style
    out = []
    if s == "messy":
        spikes = "M96,280 L80,220 L118,228 L104,160 L150,180 L150,120 L200,150 L214,96 L256,140 L290,94 L316,146 L362,110 L366,170 L414,164 L398,222 L440,226 L424,286 C380,210 140,210 96,280 Z"
        out.append(path(spikes, doc.tone(h, dk, 64)))
    elif s == "short":
        out.append(path("M92,290 C70,150 170,70 262,76 C356,72 452,150 428,290 C400,220 340,196 260,196 C180,196 120,220 92,290 Z", doc.tone(h, dk, 64)))
    elif s == "sides":
        for sx in (1, -1):
            out.append(g([path("M92,330 C70,280 80,220 120,200 C130,250 130,300 120,350 Z", doc.tone(h, dk, 50))], f"translate(520 0) scale(-1 1)" if sx < 0 else None))
    elif s == "long":
        for sx in (1, -1):
            side = [path("M96,230 C40,300 40,460 70,560 L130,540 C112,440 118,330 126,260 Z", doc.tone(h, dk, 60))]
            out.append(g(side, "translate(520 0) scale(-1 1)") if sx < 0 else g(side))
        out.append(path("M92,290 C70,150 170,70 262,76 C356,72 452,150 428,290 C400,220 340,186 260,186 C180,186 120,220 92,290 Z", doc.tone(h, dk, 64)))
    elif s == "pompadour":
        out.append(path("M96,300 C60,160 150,40 280,40 C400,40 470,120 430,300 C420,230 380,200 330,196 C372,160 320,120 260,150 C190,150 120,210 96,300 Z", doc.tone(h, dk, 66)))
        out.append(path("M160,110 C220,70 320,66 380,110", stroke=lighter(h, 0.4), sw=8))
        for sx in (1, -1):
            burn = [path("M94,290 L116,290 L112,392 L104,392 Z", h)]
            out.append(g(burn, "translate(520 0) scale(-1 1)") if sx < 0 else g(burn))
    return out


def beard_piece(doc, b):
    h, dk = b.hair, darker(b.hair, 0.25)
    j = b.jaw
    out = []
    if b.beard == "chin":
        out.append(path(f"M{260 - 170 * j},400 C{260 - 170 * j},520 {260 - 90 * j},592 260,596 C{260 + 90 * j},592 {260 + 170 * j},520 {260 + 170 * j},400 "
                        f"L{260 + 150 * j},400 C{260 + 140 * j},470 {260 + 80 * j},520 260,520 C{260 - 80 * j},520 {260 - 140 * j},470 {260 - 150 * j},400 Z", doc.tone(h, dk, 60)))
    elif b.beard == "bushy":
        out.append(path(f"M{260 - 178 * j},360 C{260 - 210 * j},480 {260 - 150 * j},598 260,600 C{260 + 150 * j},598 {260 + 210 * j},480 {260 + 178 * j},360 "
                        f"C{260 + 140 * j},420 {260 + 80 * j},440 260,440 C{260 - 80 * j},440 {260 - 140 * j},420 {260 - 178 * j},360 Z", doc.tone(h, dk, 62)))
        for x in (-90, -30, 30, 90):
            out.append(path(f"M{260 + x * j},{490} q10,30 0,60", stroke=dk, sw=5))
    elif b.beard == "braids":
        out.append(path(f"M{260 - 168 * j},380 C{260 - 170 * j},500 {260 - 100 * j},570 260,574 C{260 + 100 * j},570 {260 + 170 * j},500 {260 + 168 * j},380 "
                        f"C{260 + 120 * j},450 {260 + 70 * j},470 260,470 C{260 - 70 * j},470 {260 - 120 * j},450 {260 - 168 * j},380 Z", doc.tone(h, dk, 62)))
        for x in (-36, 36):
            out.append(rect(260 + x - 14, 540, 28, 56, doc.tone(h, dk, 60), rx=12))
            out.append(rect(260 + x - 16, 572, 32, 12, GOLD, sw=5, rx=4))
    elif b.beard == "long":
        out.append(path(f"M{260 - 180 * j},350 C{260 - 200 * j},470 {260 - 120 * j},560 {260 - 60},600 L{260 + 60},600 C{260 + 120 * j},560 {260 + 200 * j},470 {260 + 180 * j},350 "
                        f"C{260 + 140 * j},420 {260 + 80 * j},440 260,440 C{260 - 80 * j},440 {260 - 140 * j},420 {260 - 180 * j},350 Z", doc.tone(h, dk, 62)))
        for x in (-40, 40):
            out.append(rect(260 + x - 10, 556, 20, 44, GOLD, sw=5, rx=4))
    elif b.beard == "stubble":
        out.append(path(f"M{260 - 160 * j},420 C{260 - 150 * j},520 {260 - 70 * j},580 260,582 C{260 + 70 * j},580 {260 + 150 * j},520 {260 + 160 * j},420 "
                        f"C{260 + 120 * j},470 {260 + 70 * j},490 260,490 C{260 - 70 * j},490 {260 - 120 * j},470 {260 - 160 * j},420 Z", h, stroke=None, opacity=0.55))
    return out


def hat_piece(doc, b):
    out = []
    if b.hat == "straw":
        straw, dk = "#e8c66a", "#c49a3e"
        out.append(g([ellipse(260, 190, 250, 52, doc.tone(straw, dk, 66)),
                      path("M150,190 C150,60 370,60 370,190 Z", doc.tone(straw, dk, 64)),
                      path("M152,168 C220,180 300,180 368,168 L370,190 C300,202 220,202 150,190 Z", RED, sw=6)] +
                     [path(f"M{x},{190 + (x % 3) * 8} l{(x % 5) - 2},40", stroke=dk, sw=5) for x in range(40, 500, 36) if abs(x - 260) > 120],
                     "translate(0 -34) rotate(-8 260 190)"))
    elif b.hat == "toque":
        out.append(path("M140,200 C90,170 90,90 150,80 C150,20 230,0 260,40 C290,0 380,20 372,80 C432,90 432,170 380,200 Z", doc.tone(WHITE, "#e5ddd0", 66)))
        out.append(rect(140, 180, 240, 56, doc.tone(WHITE, "#e5ddd0", 66), rx=12))
        for x in (200, 260, 320):
            out.append(line(x, 110, x, 170, "#d0c6b6", 5))
    elif b.hat == "sailor":
        out.append(path("M120,176 C120,86 400,86 400,176 Z", doc.tone(WHITE, "#dfe4ea", 66)))
        out.append(path("M100,188 C100,146 420,146 420,188 C420,212 100,212 100,188 Z", doc.tone(WHITE, "#dfe4ea", 66)))
        out.append(path("M150,166 C220,146 300,146 370,166", stroke="#23395d", sw=10))
    elif b.hat == "beanie":
        c, dk = TEAL, TEAL_DARK
        out.append(path("M92,240 C80,100 170,50 260,50 C350,50 440,100 428,240 Z", doc.tone(c, dk, 64)))
        out.append(rect(84, 200, 352, 70, doc.tone(lighter(c, 0.1), dk, 64), rx=24))
        for x in range(110, 420, 36):
            out.append(line(x, 212, x, 258, dk, 5))
        out.append(circle(260, 44, 36, doc.tone(CREAM, "#d8c6a0", 60)))
    elif b.hat == "goggles":
        out.append(path("M94,250 C150,230 370,230 426,250", stroke="#4a3424", sw=28))
        for x in (200, 320):
            out.append(circle(x, 236, 48, doc.tone(GOLD, GOLD_DARK, 60)))
            out.append(circle(x, 236, 32, doc.radial([(0, "#8fd3e0"), (100, TEAL_DARK)])))
            out.append(path(f"M{x - 16},{222} l12,-8", stroke=WHITE, sw=6))
        out.append(ellipse(190, 150, 50, 24, WHITE, stroke=None, opacity=0.35))
    elif b.hat == "tricorn":
        out.append(path("M40,220 C60,160 120,150 150,150 C170,60 350,60 370,150 C400,150 460,160 480,220 C400,190 340,200 260,236 C180,200 120,190 40,220 Z", doc.tone("#2a2224", "#161213", 60)))
        out.append(path("M60,212 C130,186 190,200 260,230 C330,200 390,186 460,212", stroke=GOLD, sw=10))
        out.append(circle(260, 140, 30, CREAM, sw=6))
        out.append(path("M244,136 h8 M268,136 h8 M252,154 h16", stroke=INK, sw=6))
        out.append(path("M224,176 L296,196 M296,176 L224,196", stroke=CREAM, sw=10))
    elif b.hat == "mask":
        c, dk = TEAL, TEAL_DARK
        out.append(path(skull_path(b.jaw), doc.tone(c, dk, 64)))
        # openings for eyes and mouth, trimmed in gold and red flames
        for x in (195, 325):
            sgn = -1 if x < 260 else 1
            out.append(path(f"M{x - 56},{300} C{x - 50},{250} {x + 50},{250} {x + 56},{300} C{x + 50},{350} {x - 50},{350} {x - 56},{300} Z", b.skin, stroke=GOLD, sw=12))
            out.append(path(f"M{x - 56 * sgn},{270} L{x - 86 * sgn},{220} L{x - 40 * sgn},{246} L{x - 10 * sgn},{196} L{x + 10 * sgn},{250}", RED, sw=6))
        out.append(path("M176,460 C176,420 344,420 344,460 C344,520 176,520 176,460 Z", b.skin, stroke=GOLD, sw=12))
        out.append(path("M260,96 L260,170", stroke=GOLD, sw=10))
        for y in (110, 140):
            out.append(path(f"M244,{y} L276,{y + 14} M276,{y} L244,{y + 14}", stroke=WHITE, sw=5))
    elif b.hat == "horns":
        for sx in (1, -1):
            horn = [path("M110,190 C60,170 30,110 40,40 C70,90 110,120 150,140 Z", doc.tone(CREAM, "#cdb98e", 60))]
            out.append(g(horn, "translate(520 0) scale(-1 1)") if sx < 0 else g(horn))
        out.append(path("M96,250 C90,120 170,70 260,70 C350,70 430,120 424,250 Z", doc.tone(STEEL, STEEL_DARK, 62)))
        out.append(rect(84, 220, 352, 52, doc.tone(GOLD, GOLD_DARK, 62), rx=12))
        out.append(rect(244, 240, 32, 120, doc.tone(STEEL, STEEL_DARK, 55), rx=10))
        for x in (120, 180, 340, 400):
            out.append(circle(x, 246, 7, GOLD_DARK, sw=4))
    elif b.hat == "headband":
        out.append(path("M90,250 C150,222 370,222 430,250 L430,290 C370,262 150,262 90,290 Z", doc.tone(RED, RED_DARK, 60)))
        out.append(poly(star_points(260, 256, 28, 12), GOLD, sw=5))
        out.append(path("M430,262 L486,300 L470,250 Z", RED, sw=6))
    elif b.hat == "hood":
        c, dk = b.shirt, darker(b.shirt, 0.35)
        out.append(path("M40,600 C20,420 30,160 150,70 C220,20 300,20 370,70 C490,160 500,420 480,600 L420,600 C440,470 430,340 420,290 "
                        "C400,180 330,140 260,140 C190,140 120,180 100,290 C90,340 80,470 100,600 Z", doc.tone(lighter(c, 0.12), dk, 64)))
        out.append(path("M100,290 C120,180 190,140 260,140 C330,140 400,180 420,290 C380,220 320,200 260,200 C200,200 140,220 100,290 Z", INK, stroke=None, opacity=0.5))
    return out


def head_extras(doc, b):
    out = []
    if "freckles" in b.extras:
        for x, y in ((160, 380), (180, 396), (196, 378), (324, 378), (340, 396), (360, 380)):
            out.append(circle(x, y, 5, "#c0784a", stroke=None))
    if "rosy" in b.extras:
        for x in (160, 360):
            out.append(ellipse(x, 400, 40, 24, "#ee8a7a", stroke=None, opacity=0.6))
    if "soot" in b.extras:
        out.append(ellipse(370, 420, 40, 20, INK, stroke=None, opacity=0.3))
        out.append(ellipse(150, 200, 30, 14, INK, stroke=None, opacity=0.25))
    if "earring" in b.extras:
        out.append(circle(88, 400, 18, stroke=GOLD, sw=8))
    for sc in b.scars:
        if sc == "cheek":
            out.append(path("M330,400 L392,450 M344,422 l14,-12 M364,438 l14,-12", stroke="#8a4a3a", sw=7))
        elif sc == "eye":
            out.append(path("M160,240 L236,390 M176,280 l14,-8 M196,320 l14,-8 M214,356 l14,-8", stroke="#a05a48", sw=8))
        elif sc == "cross":
            out.append(path("M300,380 L380,470 M380,380 L300,470", stroke="#8a5a4a", sw=8))
        elif sc == "brow":
            out.append(path("M300,240 L350,300", stroke="#8a5a4a", sw=8))
    return out


def head(b):
    d = Doc(HEAD_W, HEAD_H)
    items = []
    hooded = b.hat == "hood"
    if b.hat == "horns":
        items += [i for i in hat_piece(d, b)[:2]]
    if b.hair_style == "long":
        items += hair_piece(d, b)[:2]
    if not hooded and b.hat != "mask":
        for x in (88, 432):
            items.append(ellipse(x, 330, 38, 58, d.tone(b.skin, darker(b.skin, 0.2), 55)))
            items.append(path(f"M{x - 8 if x < 260 else x + 8},{310} q{-12 if x < 260 else 12},20 0,40", sw=5))
    if hooded:
        items.append(path("M40,600 C20,420 30,160 150,70 C220,20 300,20 370,70 C490,160 500,420 480,600 Z", darker(b.shirt, 0.35)))
    items.append(path(skull_path(b.jaw), d.tone(b.skin, darker(b.skin, 0.2), 66)))
    if hooded:
        items.append(path(skull_path(b.jaw), d.linear([(0, INK, 0.75), (30, INK, 0.6), (62, INK, 0.1), (100, INK, 0)]), stroke=None))
    if b.hat == "mask":
        items += hat_piece(d, b)
    else:
        if b.hair_style == "long":
            items += hair_piece(d, b)[2:]
        else:
            items += hair_piece(d, b)
    if b.hair_style == "bald" and b.hat not in ("mask", "hood"):
        items.append(ellipse(200, 150, 56, 26, WHITE, stroke=None, opacity=0.3))
    items += head_extras(d, b)
    items += beard_piece(d, b)
    if b.hat not in ("mask", "horns"):
        items += hat_piece(d, b)
    elif b.hat == "horns":
        items += hat_piece(d, b)[2:]
    d.add(head_group(b, items))
    return d


# --- faces -----------------------------------------------------------------------

EYES = (195, 325)
EYE_Y = 315


def mustache_piece(b):
    h, dk = b.hair, darker(b.hair, 0.25)
    m = b.mustache
    if m == "curly":
        return [path("M260,420 C220,396 170,404 160,440 C150,466 180,470 184,452 C200,440 230,444 260,436 C290,444 320,440 336,452 C340,470 370,466 360,440 C350,404 300,396 260,420 Z", h)]
    if m == "bushy":
        return [path("M260,412 C200,392 150,414 140,452 C180,444 220,450 260,440 C300,450 340,444 380,452 C370,414 320,392 260,412 Z", h)]
    if m == "chevron":
        return [path("M260,410 C210,398 170,414 162,458 L196,450 C216,442 240,440 260,440 C280,440 304,442 324,450 L358,458 C350,414 310,398 260,410 Z", h)]
    if m == "thin":
        return [path("M260,424 C230,412 190,420 170,450 C200,440 230,438 260,436 C290,438 320,440 350,450 C330,420 290,412 260,424 Z", h)]
    if m == "droop":
        return [path("M260,410 C200,396 160,420 154,470 C150,510 166,540 180,540 C184,490 200,452 260,444 C320,452 336,490 340,540 C354,540 370,510 366,470 C360,420 320,396 260,410 Z", dk_mix(h))]
    if m == "handlebar":
        return [path("M260,414 C220,398 180,410 150,432 C120,454 96,440 92,412 C80,444 110,476 150,466 C190,456 230,440 260,436 C290,440 330,456 370,466 C410,476 440,444 428,412 C424,440 400,454 370,432 C340,410 300,398 260,414 Z", h)]
    if m == "stubble":
        return [path("M200,430 C230,418 290,418 320,430 L316,446 C290,436 230,436 204,446 Z", h, stroke=None, opacity=0.6)]
    return []


def dk_mix(c):
    return mix(c, "#c8a040", 0.2)


def brows(b, mood):
    """Calm brows lower and slant inwards as the opponents get meaner; straining ones knot hard
    over the nose; weak (tired) and dazed ones rise in the middle, worried."""
    out = []
    m = b.menace
    for x in EYES:
        sgn = -1 if x < 260 else 1  # -1: the eye on the viewer's left
        if mood == "normal":
            inner = 244 + 26 * m  # the end over the nose drops with menace
            outer = 240 - 14 * m
            y0, y1 = (outer, inner) if sgn < 0 else (inner, outer)
            d = f"M{x - 46},{y0} Q{x},{min(y0, y1) - 14} {x + 46},{y1}"
        elif mood == "strain":
            d = f"M{x - 48},{232 - 30 * sgn} L{x + 48},{232 + 30 * sgn}"
        else:
            d = f"M{x - 44},{236 + 24 * sgn} Q{x},{214} {x + 44},{236 - 24 * sgn}"
        out.append(path(d, stroke=INK, sw=30))
        out.append(path(d, stroke=b.brow, sw=16))
    return out


def eyes(b, mood):
    out = []
    m = b.menace
    for x in EYES:
        patched = b.eyepatch and x > 260
        if patched:
            continue
        sgn = -1 if x < 260 else 1
        if mood == "normal":
            # sure of himself: the upper lid half down, lower and slanted the meaner he is
            out.append(ellipse(x, EYE_Y, 30, 30, WHITE))
            iris = AMBER if "glow" in b.extras else INK
            out.append(circle(x - 2 * sgn, EYE_Y + 6, 14, iris, stroke=INK, sw=4))
            out.append(circle(x - 6 * sgn, EYE_Y + 1, 4, WHITE, stroke=None))
            if m >= 0.1:  # the friendly innkeeper looks at you wide open
                lid_in = EYE_Y - 12 + 22 * m  # the lid's edge by the nose
                lid_out = EYE_Y - 14 + 6 * m
                a, c = (lid_out, lid_in) if sgn < 0 else (lid_in, lid_out)
                out.append(path(f"M{x - 34},{a} Q{x},{min(a, c) - 6} {x + 34},{c} L{x + 34},{EYE_Y - 40} L{x - 34},{EYE_Y - 40} Z",
                                mix(b.skin, INK, 0.12), stroke=None))
                out.append(path(f"M{x - 34},{a} Q{x},{min(a, c) - 6} {x + 34},{c}", stroke=INK, sw=9))
            if "glow" in b.extras:
                out.append(circle(x - 2 * sgn, EYE_Y + 6, 30, AMBER, stroke=None, opacity=0.3))
        elif mood == "strain":
            # screwed shut with effort
            out.append(path(f"M{x - 34 * sgn},{EYE_Y - 26} L{x + 22 * sgn},{EYE_Y} L{x - 34 * sgn},{EYE_Y + 26}", stroke=INK, sw=14))
            out.append(path(f"M{x - 40 * sgn},{EYE_Y + 40} q{16 * sgn},10 {32 * sgn},0", stroke=INK, sw=6))
        elif mood == "weak":
            # worn out: heavy lids drooping at the outer corners, the eyes cast down, dark bags
            out.append(path(f"M{x - 40},{EYE_Y + 34} Q{x},{EYE_Y + 58} {x + 40},{EYE_Y + 34}",
                            stroke=mix(b.skin, "#5a3a5a", 0.45), sw=8))
            out.append(ellipse(x, EYE_Y + 4, 30, 26, WHITE))
            out.append(circle(x, EYE_Y + 16, 12, INK, stroke=None))
            lid_out = EYE_Y + 8  # the lid's edge at the outer corner, lower than by the nose
            lid_in = EYE_Y - 2
            a, c = (lid_out, lid_in) if sgn < 0 else (lid_in, lid_out)
            out.append(path(f"M{x - 36},{a} Q{x},{max(a, c) + 6} {x + 36},{c} L{x + 36},{EYE_Y - 36} L{x - 36},{EYE_Y - 36} Z",
                            mix(b.skin, INK, 0.15), stroke=None))
            out.append(path(f"M{x - 36},{a} Q{x},{max(a, c) + 6} {x + 36},{c}", stroke=INK, sw=10))
        else:
            spiral = f"M{x},{EYE_Y} m-4,0 a4,4 0 1 1 8,0 a9,9 0 1 1 -18,0 a14,14 0 1 1 28,0 a19,19 0 1 1 -38,0 a24,24 0 1 1 48,0"
            out.append(ellipse(x, EYE_Y, 36, 36, WHITE))
            out.append(path(spiral, stroke=INK, sw=6))
    if b.eyepatch:
        out.append(path("M92,236 L440,350", stroke=INK, sw=10))
        out.append(ellipse(325, 318, 46, 40, "#181414"))
    return out


def nose(b):
    s = 1.0 + 0.25 * (b.jaw - 1.0)
    return [g([path("M-26,10 C-36,-20 -14,-52 0,-52 C14,-52 36,-20 26,10 C16,26 -16,26 -26,10 Z", mix(b.skin, "#c06a50", 0.25)),
               path("M-10,4 q0,8 -6,8 M10,4 q0,8 6,8", sw=5)], f"translate(260 392) scale({s})")]


def mouth(b, mood):
    m = b.menace
    if mood == "normal":
        if m < 0.1:  # friendly (the innkeeper): a warm open smile
            return [path("M206,464 Q262,516 318,460 Q262,480 206,464 Z", "#6e1420", sw=8)]
        if m < 0.55:
            # a cocky smirk, one corner up
            out = [path("M210,478 Q254,494 300,474 Q314,466 322,450", stroke=INK, sw=10),
                   path("M318,462 q10,4 12,14", stroke=INK, sw=6)]
        else:
            # a wolfish grin that shows the teeth
            out = [path("M196,462 Q262,520 328,458 Q262,486 196,462 Z", WHITE, sw=8)]
            for x in (232, 262, 292):
                out.append(line(x, 472, x, 490, INK, 4))
        if "goldtooth" in b.extras:
            out.append(rect(268, 472, 18, 18, GOLD, sw=4))
        return out
    if mood == "strain":
        # gritted teeth in a wide snarl
        out = [path("M170,448 Q262,418 350,448 L344,512 Q262,536 176,512 Z", WHITE, sw=9),
               line(176, 480, 346, 480, INK, 6)]
        for x in range(204, 340, 26):
            out.append(line(x, 440, x, 520, INK, 5))
        return out
    if mood == "weak":
        # panting through a mouth that sags at the corners
        return [path("M204,488 C220,456 304,456 320,488 C316,520 292,530 262,530 C232,530 208,520 204,488 Z", "#6e1420", sw=8),
                path("M222,474 C246,464 278,464 302,474", stroke=WHITE, sw=7)]
    # a wobbly, gasping mouth with the tongue lolling
    return [path("M206,470 C224,446 246,488 262,460 C278,434 300,484 318,460 C328,506 294,532 262,532 C228,532 198,508 206,470 Z", "#6e1420", sw=8),
            path("M244,512 C244,548 282,552 284,514 Z", "#e0606a", sw=6)]


def sweat(x, y, s=1.0):
    return path(f"M{x},{y} c{8 * s},{14 * s} {16 * s},{22 * s} {16 * s},{32 * s} a{16 * s},{16 * s} 0 0 1 {-32 * s},0 c0,{-10 * s} {8 * s},{-18 * s} {16 * s},{-32 * s} Z", "#9fdcf0", sw=6)


def face(b, mood):
    d = Doc(HEAD_W, HEAD_H)
    items = []
    if mood == "strain":
        # red to the ears with the effort, a vein on the brow
        # (below the brows only, so hats, helmets and hair keep their colours)
        items.append(ellipse(260, 372, 168, 96, RED, stroke=None, opacity=0.3))
        items.append(ellipse(260, 392, 130, 70, RED, stroke=None, opacity=0.25))
        items.append(path("M340,160 l22,34 l28,-16 M362,194 l-8,28", stroke=RED_DARK, sw=11))
    if mood == "dazed":
        items.append(ellipse(260, 360, 160, 86, "#8fd0a0", stroke=None, opacity=0.3))  # gone green
    items += brows(b, mood)
    items += eyes(b, mood)
    items += nose(b)
    items += mouth(b, mood)
    items += mustache_piece(b)
    if mood == "strain":
        items += [sweat(440, 250, 1.0), sweat(86, 280, 0.8)]
    if mood == "weak":
        items += [sweat(112, 210, 1.2), sweat(424, 236, 1.1), sweat(150, 430, 0.8)]
    if mood == "dazed":
        items += [sweat(112, 200, 1.3), sweat(430, 230, 1.2), sweat(404, 130, 0.9), sweat(150, 420, 0.8)]
        for x, y, r in ((56, 200, 32), (470, 150, 30), (96, 84, 26), (420, 60, 22)):
            items.append(poly(star_points(x, y, r, r * 0.42), GOLD, sw=6))
    d.add(head_group(b, items))
    return d


# --- torso -----------------------------------------------------------------------

def torso_path(b):
    hw = TORSO_W * b.size / 2 - 6
    c = TORSO_W / 2
    top = 150 - 90 * b.k  # the big ones' shoulders ride up to their ears
    belly = 70 * b.belly
    return (f"M{c - hw - belly * 0.6},{TORSO_H + 10} C{c - hw - belly * 1.3},{480} {c - hw - belly},{330} {c - hw + 10},{top + 110} "
            f"C{c - hw + 20},{top + 20} {c - hw + 90},{top} {c - 150},{top} L{c + 150},{top} "
            f"C{c + hw - 90},{top} {c + hw - 20},{top + 20} {c + hw - 10},{top + 110} "
            f"C{c + hw + belly},{330} {c + hw + belly * 1.3},{480} {c + hw + belly * 0.6},{TORSO_H + 10} Z"), hw, top


def plaid(doc, b, shape):
    base = b.shirt
    dark = darker(base, 0.45)
    stripes_v = []
    for i in range(0, 100, 10):
        stripes_v += [(i, dark, 0), (i + 3, dark, 0), (i + 3, dark, 0.45), (i + 6, dark, 0.45), (i + 6, dark, 0)]
    stripes_h = []
    for i in range(0, 100, 12):
        stripes_h += [(i, dark, 0), (i + 4, dark, 0), (i + 4, dark, 0.45), (i + 7, dark, 0.45), (i + 7, dark, 0)]
    return [path(shape, doc.tone(base, darker(base, 0.15), 66)),
            path(shape, doc.linear(stripes_v, "0%", "0%", "100%", "0%"), stroke=None),
            path(shape, doc.linear(stripes_h), stroke=None)]


def torso(b):
    d = Doc(TORSO_W, TORSO_H)
    shape, hw, top = torso_path(b)
    c = TORSO_W / 2
    skin, skin_dk = b.skin, darker(b.skin, 0.2)
    neck_w = 80 + 60 * b.k
    out = []
    if b.outfit == "wrestler":
        # a champion's cape behind him, its collar standing up round the neck
        cape = d.tone(RED, RED_DARK, 60)
        out.append(path(f"M{c - hw - 46},{TORSO_H + 10} L{c - hw - 14},{top + 50} Q{c},{top - 50} {c + hw + 14},{top + 50} L{c + hw + 46},{TORSO_H + 10} Z", cape))
        for sx in (-1, 1):
            out.append(path(f"M{c + sx * 90},{top + 30} L{c + sx * 200},{max(top - 70, 6)} L{c + sx * 230},{top + 40} Z", cape))
            out.append(path(f"M{c + sx * 96},{top + 22} L{c + sx * 196},{max(top - 58, 14)}", stroke=GOLD, sw=8))
    out.append(rect(c - neck_w, -20, neck_w * 2, top + 80, d.tone(skin, skin_dk, 62)))
    bare = b.outfit in ("smith", "wrestler")
    if bare:
        out.append(path(shape, d.tone(skin, skin_dk, 66)))
        # chest and belly muscles
        out.append(path(f"M{c - 20},{top + 130} C{c - 120},{top + 150} {c - 200},{top + 160} {c - 230},{top + 240}", stroke=darker(skin, 0.35), sw=7))
        out.append(path(f"M{c + 20},{top + 130} C{c + 120},{top + 150} {c + 200},{top + 160} {c + 230},{top + 240}", stroke=darker(skin, 0.35), sw=7))
        out.append(path(f"M{c},{top + 140} L{c},{TORSO_H}", stroke=darker(skin, 0.35), sw=6))
        for y in (top + 330, top + 420):
            out.append(path(f"M{c - 80},{y} q40,14 80,0 q40,14 80,0", stroke=darker(skin, 0.35), sw=6))
    if b.outfit == "overalls":
        out.append(path(shape, d.tone(b.shirt, darker(b.shirt, 0.15), 66)))
        denim = "#4f7396"
        out.append(path(f"M{c - 190},{TORSO_H + 10} L{c - 180},{top + 300} L{c + 180},{top + 300} L{c + 190},{TORSO_H + 10} Z", d.tone(denim, darker(denim), 64)))
        for sx in (-1, 1):
            out.append(path(f"M{c + sx * 170},{top + 310} L{c + sx * 200},{top + 10}", stroke=INK, sw=52))
            out.append(path(f"M{c + sx * 170},{top + 310} L{c + sx * 200},{top + 10}", stroke=denim, sw=38))
            out.append(circle(c + sx * 168, top + 300, 16, GOLD, sw=5))
        out.append(rect(c - 70, top + 360, 140, 110, d.tone(lighter(denim, 0.1), denim, 64), rx=10))
        out.append(rect(c + 40, top + 500, 90, 70, "#b8322f", sw=6, rx=6))
        out.append(path(f"M{c - 70},{top} L{c},{top + 90} L{c + 70},{top}", d.tone(b.shirt, darker(b.shirt, 0.15), 50)))
    elif b.outfit == "apron":
        out.append(path(shape, d.tone(b.shirt, darker(b.shirt, 0.12), 66)))
        apron = "#f0e4cc"
        out.append(path(f"M{c - 200},{TORSO_H + 10} L{c - 170},{top + 180} L{c + 170},{top + 180} L{c + 200},{TORSO_H + 10} Z", d.tone(apron, darker(apron, 0.1), 64)))
        out.append(path(f"M{c - 170},{top + 180} L{c - 110},{top}", stroke="#d8c8a8", sw=20))
        out.append(path(f"M{c + 170},{top + 180} L{c + 110},{top}", stroke="#d8c8a8", sw=20))
        out.append(path(f"M{c - 80},{top - 4} L{c},{top + 70} L{c + 80},{top - 4} Z", RED, sw=6))
        for x, y in ((c - 90, top + 300), (c + 60, top + 380), (c - 30, top + 460), (c + 120, top + 250)):
            out.append(ellipse(x, y, 26, 16, WHITE, stroke=None, opacity=0.85))
    elif b.outfit == "striped":
        navy = "#23395d"
        stops = []
        for i in range(0, 100, 10):
            stops += [(i, WHITE), (i + 5, WHITE), (i + 5, navy), (i + 10, navy)]
        out.append(path(shape, d.linear(stops)))
        out.append(path(shape, d.linear([(0, INK, 0), (66, INK, 0), (66, INK, 0.18), (100, INK, 0.18)], "0%", "0%", "100%", "0%"), stroke=None))
        out.append(path(f"M{c - 160},{top} L{c},{top + 200} L{c + 160},{top} Z", d.tone(navy, darker(navy), 60)))
        out.append(path(f"M{c - 60},{top + 130} L{c},{top + 230} L{c + 60},{top + 130} L{c},{top + 170} Z", RED, sw=6))
    elif b.outfit == "flannel":
        out += plaid(d, b, shape)
        out.append(path(f"M{c - 90},{top} L{c},{top + 120} L{c + 90},{top}", darker(b.shirt, 0.2)))
        out.append(line(c, top + 120, c, TORSO_H, INK, 6))
        for y in range(int(top + 180), TORSO_H, 110):
            out.append(circle(c + 18, y, 10, CREAM, sw=5))
    elif b.outfit == "smith":
        leather = b.shirt
        out.append(path(f"M{c - 220},{TORSO_H + 10} L{c - 190},{top + 220} L{c + 190},{top + 220} L{c + 220},{TORSO_H + 10} Z", d.tone(leather, darker(leather), 64)))
        for sx in (-1, 1):
            out.append(path(f"M{c + sx * 180},{top + 230} L{c + sx * 120},{top - 10}", stroke=INK, sw=40))
            out.append(path(f"M{c + sx * 180},{top + 230} L{c + sx * 120},{top - 10}", stroke=leather, sw=26))
            out.append(rect(c + sx * 176 - 16, top + 210, 32, 32, GOLD, sw=5, rx=4))
        out.append(rect(c - 90, top + 330, 180, 110, d.tone(lighter(leather, 0.1), leather, 64), rx=10))
        out.append(rect(c - 60, top + 300, 20, 80, STEEL, sw=5, rx=4))
        for x in range(int(c - 60), int(c + 70), 30):
            out.append(path(f"M{x},{top + 170} l8,-14 l8,14", stroke=darker(b.hair, 0.1), sw=5))
    elif b.outfit == "coat":
        shirt = "#f4ecdc"
        out.append(path(shape, d.tone(b.shirt, darker(b.shirt), 66)))
        out.append(path(f"M{c - 130},{TORSO_H + 10} L{c - 110},{top} L{c + 110},{top} L{c + 130},{TORSO_H + 10} Z", d.tone(shirt, darker(shirt, 0.12), 62)))
        for y in range(int(top + 40), int(top + 220), 50):
            out.append(path(f"M{c - 50},{y} q50,40 100,0", shirt))
        for sx in (-1, 1):
            out.append(path(f"M{c + sx * 130},{TORSO_H + 10} L{c + sx * 110},{top} L{c + sx * 190},{top + 40} L{c + sx * 170},{top + 250} L{c + sx * 200},{TORSO_H + 10} Z", d.tone(darker(b.shirt, 0.1), darker(b.shirt, 0.35), 60)))
            out.append(path(f"M{c + sx * 130},{TORSO_H + 10} L{c + sx * 110},{top}", stroke=GOLD, sw=10))
            for y in range(int(top + 320), TORSO_H, 90):
                out.append(circle(c + sx * 160, y, 14, GOLD, sw=5))
        out.append(path(f"M{c - hw + 60},{top + 80} L{c + 200},{TORSO_H}", stroke=INK, sw=60))
        out.append(path(f"M{c - hw + 60},{top + 80} L{c + 200},{TORSO_H}", stroke="#5a3a22", sw=44))
        out.append(rect(c - 30, top + 390, 60, 50, GOLD, sw=6, rx=6))
    elif b.outfit == "wrestler":
        for sx in (-1, 1):
            out.append(path(f"M{c + sx * 110},{TORSO_H + 10} L{c + sx * 170},{top + 10}", stroke=INK, sw=56))
            out.append(path(f"M{c + sx * 110},{TORSO_H + 10} L{c + sx * 170},{top + 10}", stroke=b.shirt, sw=42))
            out.append(path(f"M{c + sx * 110},{TORSO_H + 10} L{c + sx * 170},{top + 10}", stroke=GOLD, sw=6))
    elif b.outfit == "viking":
        out.append(path(shape, d.tone(b.shirt, darker(b.shirt), 66)))
        out.append(path(f"M{c - 40},{top} L{c},{top + 160} L{c + 40},{top}", darker(b.shirt, 0.3)))
        out.append(line(c - 260, top + 420, c + 260, top + 420, "#6b4a32", 30))
        # fur cloak over both shoulders, with ragged edge
        fur, fur_dk = "#8a7560", "#5e4e40"
        edge = " ".join(f"L{c - hw - 20 + i * (2 * hw + 40) / 14},{top + 200 + (40 if i % 2 else 0)}" for i in range(15))
        out.append(path(f"M{c - hw - 20},{top + 200} C{c - hw - 20},{top - 40} {c + hw + 20},{top - 40} {c + hw + 20},{top + 200} {edge} Z", d.tone(fur, fur_dk, 64)))
        out.append(path(f"M{c - 150},{top + 60} C{c - 60},{top + 20} {c + 60},{top + 20} {c + 150},{top + 60}", stroke=fur_dk, sw=6))
        for sx in (-1, 1):
            out.append(circle(c + sx * 120, top + 150, 34, d.tone(GOLD, GOLD_DARK, 60)))
            out.append(circle(c + sx * 120, top + 150, 14, RED, sw=5))
        out.append(path(f"M{c - 100},{top + 150} Q{c},{top + 200} {c + 100},{top + 150}", stroke=GOLD, sw=10))
    elif b.outfit == "champion":
        out.append(path(shape, d.tone(b.shirt, darker(b.shirt, 0.12), 66)))
        vest = TEAL_DARK
        for sx in (-1, 1):
            out.append(path(f"M{c + sx * 40},{TORSO_H + 10} L{c + sx * 100},{top + 20} L{c + sx * (hw - 70)},{top + 70} L{c + sx * (hw - 60)},{TORSO_H + 10} Z", d.tone(vest, darker(vest), 60)))
            out.append(path(f"M{c + sx * 40},{TORSO_H + 10} L{c + sx * 100},{top + 20}", stroke=GOLD, sw=10))
            for y in range(int(top + 300), TORSO_H, 90):
                out.append(circle(c + sx * 70, y, 12, GOLD, sw=5))
        out.append(path(f"M{c - 40},{top + 20} L{c - 90},{top + 60} L{c - 90},{top + 110} Z M{c + 40},{top + 20} L{c + 90},{top + 60} L{c + 90},{top + 110} Z", RED, sw=6))
        out.append(path(f"M{c - 160},{top} L{c},{top + 250} L{c + 160},{top}", stroke=INK, sw=46))
        out.append(path(f"M{c - 160},{top} L{c},{top + 250} L{c + 160},{top}", stroke=RED, sw=32))
        out.append(circle(c, top + 290, 64, d.tone(GOLD, GOLD_DARK, 60)))
        out.append(poly(star_points(c, top + 292, 40, 17), lighter(GOLD, 0.4), sw=5))
    elif b.outfit == "cloak":
        cl = b.shirt
        out.append(path(shape, d.tone(lighter(cl, 0.1), darker(cl, 0.3), 66)))
        out.append(path(f"M{c - 170},{top - 60} L{c - 200},{top + 120} L{c},{top + 260} L{c + 200},{top + 120} L{c + 170},{top - 60} L{c + 60},{top + 100} L{c - 60},{top + 100} Z",
                        d.tone(lighter(cl, 0.2), cl, 60)))
        out.append(path(f"M{c - hw + 60},{top + 120} L{c + hw - 100},{TORSO_H}", stroke=INK, sw=48))
        out.append(path(f"M{c - hw + 60},{top + 120} L{c + hw - 100},{TORSO_H}", stroke="#4a3426", sw=34))
        for t in (0.3, 0.55, 0.8):
            x = c - hw + 60 + (2 * hw - 160) * t
            y = top + 120 + (TORSO_H - top - 120) * t
            out.append(rect(x - 18, y - 18, 36, 36, STEEL, sw=5, rx=4))
        out.append(circle(c, top + 250, 26, d.tone(STEEL, STEEL_DARK, 60)))
    # the other arm (viewer's right) hangs by the side, its hand under the table
    out.append(other_arm(d, b, hw, top))
    d.add(out)
    return d


def other_arm_width(b):
    return 110 + 100 * b.bulk


def other_arm_colour(b):
    col = b.upper_sleeve or b.arm_skin
    if b.outfit == "viking":
        col = b.skin
    if b.outfit in ("coat", "cloak"):
        col = darker(b.shirt, 0.1)
    return col


def other_arm(d, b, hw, top):
    c = TORSO_W / 2
    w = other_arm_width(b)
    x = c + hw - w * 0.35
    col = other_arm_colour(b)
    shape = f"M{x - w / 2},{top + 120} C{x - w / 2},{top + 40} {x + w / 2},{top + 40} {x + w / 2},{top + 120} L{x + w / 2 + 10},{TORSO_H + 10} L{x - w / 2 + 10},{TORSO_H + 10} Z"
    items = [path(shape, d.tone(col, darker(col), 55))]
    if b.outfit == "flannel":
        items = plaid(d, b, shape)
    if b.outfit == "striped":
        items.append(line(x - w / 2 + 6, top + 260, x + w / 2 + 4, top + 260, "#23395d", 14))
    return g(items)


# --- arm and hand pieces ------------------------------------------------------------

def arm_colours(b):
    return b.arm_skin, darker(b.arm_skin, 0.22)


def rivets_along(x0, y0, x1, y1, n):
    out = []
    for i in range(n):
        t = (i + 0.5) / n
        out.append(circle(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, 8, STEEL_DARK, sw=4))
    return out


def arm_upper(b):
    d = Doc(260, 560)
    w = 100 + 110 * b.bulk
    skin, dk = arm_colours(b)
    col = b.upper_sleeve or skin
    limb = f"M{130 - w / 2},60 C{130 - w / 2 - 10},200 {130 - w / 2 + 8},380 {130 - w * 0.42},500 C{130 - w * 0.3},540 {130 + w * 0.3},540 {130 + w * 0.42},500 C{130 + w / 2 - 8},380 {130 + w / 2 + 10},200 {130 + w / 2},60 C{130 + w / 2},20 {130 - w / 2},20 {130 - w / 2},60 Z"
    items = [path(limb, d.tone(col, darker(col, 0.22), 64))]
    if b.outfit == "flannel":
        items = plaid(d, b, limb)
    if b.outfit == "striped":
        items.append(line(130 - w / 2, 250, 130 + w / 2, 250, "#23395d", 16))
        items.append(line(130 - w / 2 - 4, 290, 130 + w / 2 + 4, 290, INK, 6))
    if b.upper_sleeve and b.outfit not in ("coat",) and b.lower_sleeve is None and b.outfit != "striped":
        # sleeve rolled up above the elbow: skin shows below the roll
        items.append(path(f"M{130 - w * 0.46},380 C{130 - w * 0.46},440 {130 - w * 0.42},490 {130 - w * 0.4},500 C{130 - w * 0.3},540 {130 + w * 0.3},540 {130 + w * 0.4},500 C{130 + w * 0.42},490 {130 + w * 0.46},440 {130 + w * 0.46},380 Z", d.tone(skin, dk, 64)))
        items.append(rect(130 - w * 0.55, 340, w * 1.1, 60, d.tone(col, darker(col, 0.22), 64), rx=24))
    if b.outfit == "coat":
        items.append(rect(130 - w * 0.52, 430, w * 1.04, 40, GOLD, rx=12, sw=6))
    if b.outfit == "striped":
        items.append(path(f"M{130 - w * 0.47},290 C{130 - w * 0.44},420 {130 - w * 0.42},480 {130 - w * 0.4},500 C{130 - w * 0.3},540 {130 + w * 0.3},540 {130 + w * 0.4},500 C{130 + w * 0.42},480 {130 + w * 0.44},420 {130 + w * 0.47},290 Z", d.tone(skin, dk, 64)))
    if "muscle" in b.extras and not b.upper_sleeve:
        items.append(path(f"M{130 - w * 0.3},160 C{130 - w * 0.1},120 {130 + w * 0.2},150 {130 + w * 0.3},230", stroke=darker(skin, 0.35), sw=6))
    if "armring" in b.extras:
        items.append(rect(130 - w * 0.55, 280, w * 1.1, 44, d.tone(GOLD, GOLD_DARK, 60), rx=14))
    if "iron" in b.extras:
        for y in (170, 290, 410):
            items.append(path(f"M{130 - w * 0.5},{y} Q130,{y + 24} {130 + w * 0.5},{y}", stroke=INK, sw=6))
        items += rivets_along(130 - w * 0.3, 120, 130 - w * 0.3, 460, 4)
        items.append(path(f"M{130 - w * 0.2},90 L{130 - w * 0.25},480", stroke=WHITE, sw=10, opacity=0.35))
    d.add(items)
    return d


def arm_lower(b):
    d = Doc(260, 560)
    skin, _ = arm_colours(b)
    w_el, w_wr = 100 + 100 * b.bulk, 80 + 50 * b.bulk
    extra = []
    if "anchor" in b.extras:
        extra.append(g([path("M0,-40 L0,40 M-24,-20 L24,-20 M-34,20 C-30,50 30,50 34,20", stroke=TEAL_DARK, sw=8), circle(0, -50, 10, stroke=TEAL_DARK, sw=6)],
                       "translate(0 -220)"))
    if b.outfit == "champion":
        extra.append(g([path("M0,16 C-34,-8 -30,-40 -12,-40 C-4,-40 0,-32 0,-28 C0,-32 4,-40 12,-40 C30,-40 34,-8 0,16 Z", RED, sw=6)], "translate(0 -230)"))
    if "flour" in b.extras:
        extra += [ellipse(-20, -200, 22, 12, WHITE, stroke=None, opacity=0.8), ellipse(18, -300, 16, 9, WHITE, stroke=None, opacity=0.8)]
    if "soot" in b.extras:
        extra.append(ellipse(10, -260, 26, 12, INK, stroke=None, opacity=0.3))
    if "iron" in b.extras:
        for y in (-120, -240, -360):
            extra.append(path(f"M{-w_el * 0.45},{y} Q0,{y + 20} {w_el * 0.42},{y}", stroke=INK, sw=6))
        extra += rivets_along(-w_el * 0.25, -60, -w_wr * 0.25, -400, 4)
        extra.append(path(f"M{-w_el * 0.2},-40 L{-w_wr * 0.2},-420", stroke=WHITE, sw=10, opacity=0.35))
    hair = darker(b.hair, 0.1) if "hairy" in b.extras else None
    sleeve = b.lower_sleeve
    arm = hands.forearm(d, skin, 440, w_el, w_wr, sleeve=sleeve, sleeve_len=440 if sleeve else 0, hair=hair, extra=extra)
    if b.lower_sleeve:
        # a coat sleeve all the way down, its lace cuff at the wrist
        arm.append(path(f"M{-w_wr * 0.7},-440 L{w_wr * 0.7},-440 L{w_wr * 0.8},-400 L{-w_wr * 0.8},-400 Z", GOLD, sw=6))
    if b.cuff and not b.lower_sleeve:
        arm.append(rect(-w_wr * 0.62, -440, w_wr * 1.24, 60, d.tone(b.cuff, darker(b.cuff), 64), rx=14))
        if b.cuff == WHITE:
            arm.append(line(-w_wr * 0.5, -410, w_wr * 0.5, -420, "#cfc6b8", 5))
    if b.cuff and b.lower_sleeve:
        arm.append(path(f"M{-w_wr * 0.75},-420 L{-w_wr * 0.9},-470 L{w_wr * 0.9},-470 L{w_wr * 0.75},-420 Z", b.cuff, sw=6))
    d.add(g(arm, "translate(130 500)"))
    return d


def deltoid(r, w):
    """Round on top, narrowing to the upper arm's width below the joint (160, 160)."""
    return (f"M{160 - w / 2},{160 + r * 0.95} C{160 - r * 1.02},{160 + r * 0.5} {160 - r * 1.05},{160 - r * 0.2} {160 - r * 0.8},{160 - r * 0.6} "
            f"C{160 - r * 0.4},{160 - r * 1.05} {160 + r * 0.4},{160 - r * 1.05} {160 + r * 0.8},{160 - r * 0.6} "
            f"C{160 + r * 1.05},{160 - r * 0.2} {160 + r * 1.02},{160 + r * 0.5} {160 + w / 2},{160 + r * 0.95}")


def arm_shoulder(b):
    d = Doc(320, 320)
    r = 90 + 50 * b.bulk
    w = 100 + 110 * b.bulk  # the upper arm's width, so the cap flows into it
    col = b.upper_sleeve or b.arm_skin
    if b.outfit == "coat":
        col = b.shirt
    outline = deltoid(r, w)
    fill_shape = outline + " Z"
    items = []
    if b.outfit == "flannel":
        items += [p.replace('stroke="#1e1410"', 'stroke="none"') for p in plaid(d, b, fill_shape)]
    else:
        items.append(path(fill_shape, d.tone(col, darker(col, 0.22), 62), stroke=None))
    if b.outfit == "striped":
        items.append(path(f"M{160 - r * 0.9},{160 + r * 0.3} Q160,{160 + r * 0.55} {160 + r * 0.9},{160 + r * 0.3}", stroke="#23395d", sw=16))
    if b.outfit == "coat":
        for i in range(5):
            a = math.radians(200 + i * 35)
            items.append(path(f"M{160 + r * 0.6 * math.cos(a)},{160 + r * 0.6 * math.sin(a)} L{160 + (r + 14) * math.cos(a)},{160 + (r + 14) * math.sin(a)}", stroke=GOLD, sw=12))
        items.append(path(f"M{160 - r * 0.6},160 A{r * 0.6},{r * 0.6} 0 0 1 {160 + r * 0.6},160", stroke=GOLD, sw=10))
    if b.outfit == "viking":
        items.append(path(f"M{160 - r * 1.05},{160} C{160 - r},{160 - r * 1.2} {160 + r},{160 - r * 1.2} {160 + r * 1.05},{160} L{160 + r * 0.6},{160 + 24} L{160 + r * 0.2},{160 - 6} L{160 - r * 0.2},{160 + 28} L{160 - r * 0.6},{160 - 2} Z", d.tone("#8a7560", "#5e4e40", 62)))
    if "iron" in b.extras:
        items.append(path(f"M{160 - r - 12},{175} C{160 - r - 12},{160 - r * 1.3} {160 + r + 12},{160 - r * 1.3} {160 + r + 12},{175} Q160,{205} {160 - r - 12},{175} Z", d.tone(STEEL, STEEL_DARK, 60)))
        items.append(path(f"M{160 - r * 0.7},{150} C{160 - r * 0.7},{160 - r * 0.9} {160 + r * 0.7},{160 - r * 0.9} {160 + r * 0.7},{150}", stroke=INK, sw=6))
        items += [circle(160 + dx, 182, 8, STEEL_DARK, sw=4) for dx in (-r * 0.6, 0, r * 0.6)]
    items.insert(1 if b.outfit != "flannel" else 3, path(outline))
    d.add(items)
    return d


def hand_colours(b):
    return b.arm_skin


def hand_grip(b):
    d = Doc(300, 300)
    s = 0.85 + 0.2 * b.k
    d.add(hands.fist_front(d, hand_colours(b), 150, 110, s, cuff=wrist_cuff(b)))
    if "iron" in b.extras:
        d.add(iron_marks(150, 110, s))
    return d


def hand_back(b):
    d = Doc(300, 300)
    s = 0.85 + 0.2 * b.k
    d.add(hands.fist_back(d, hand_colours(b), 150, 100, s, cuff=wrist_cuff(b), thumb_left=False))
    if "iron" in b.extras:
        d.add(iron_marks(150, 120, s))
    return d


def hand_waving(b):
    """An open hand raised, palm to the viewer (the innkeeper's greeting)."""
    d = Doc(300, 300)
    s = 0.78 + 0.17 * b.k
    d.add(hands.hand_open(d, hand_colours(b), 150, 270, s, cuff=wrist_cuff(b)))
    return d


FREE_HAND_W, FREE_HAND_H = 400, 300
FREE_HAND_AT = 320  # the box's centre right of the torso's centre
FREE_WRIST_Y = 40  # on the table's far rim when the box is placed


def hand_open(b):
    """His free hand flat on the table, fingers spread towards the viewer, at the end of the
    other arm (the one that hangs on the viewer's right of the torso), its wrist over the far rim."""
    d = Doc(FREE_HAND_W, FREE_HAND_H)
    s = 0.78 + 0.17 * b.k
    hw = TORSO_W * b.size / 2 - 6
    w = other_arm_width(b)
    cx = FREE_HAND_W / 2 + (hw - w * 0.35 + 10) - FREE_HAND_AT
    col = other_arm_colour(b)
    # the forearm coming over the rim, as wide as the arm above it
    a = w * 0.42
    d.add(path(f"M{cx - a},-10 L{cx + a},-10 L{cx + a * 0.8},{FREE_WRIST_Y + 24} "
               f"Q{cx},{FREE_WRIST_Y + 40} {cx - a * 0.8},{FREE_WRIST_Y + 24} Z",
               d.tone(col, darker(col), 55)))
    # palm down: the open hand turned over, fingers to the viewer, flattened by the view
    d.add(g([hands.hand_open(d, hand_colours(b), 0, 0, s, cuff=wrist_cuff(b))],
            f"translate({cx} {FREE_WRIST_Y}) scale(1.1 -0.62)"))
    if "iron" in b.extras:
        d.add(iron_marks(cx, FREE_WRIST_Y + 70, s * 0.8))
    return d


def wrist_cuff(b):
    if b.lower_sleeve:
        return b.cuff
    return b.cuff


def iron_marks(cx, cy, s):
    return g([circle(-40, 20, 7, STEEL_DARK, sw=4), circle(40, 20, 7, STEEL_DARK, sw=4), circle(0, 40, 7, STEEL_DARK, sw=4)],
             f"translate({cx} {cy}) scale({s})")


def fist_piece(b):
    d = Doc(360, 360)
    d.add(punch(d, hand_colours(b), b.cuff or b.lower_sleeve or b.upper_sleeve or b.shirt, 360))
    if "iron" in b.extras:
        d.add(g(rivets_along(100, 190, 260, 190, 4)))
    return d


def pictures():
    pics = {}
    for n, b in enumerate(OPPONENTS, start=1):
        p = f"enemy{n:02d}_"
        pics.update({
            p + "head": lambda b=b: head(b),
            p + "face_normal": lambda b=b: face(b, "normal"),
            p + "face_strain": lambda b=b: face(b, "strain"),
            p + "face_weak": lambda b=b: face(b, "weak"),
            p + "face_dazed": lambda b=b: face(b, "dazed"),
            p + "torso": lambda b=b: torso(b),
            p + "arm_upper": lambda b=b: arm_upper(b),
            p + "arm_lower": lambda b=b: arm_lower(b),
            p + "arm_shoulder": lambda b=b: arm_shoulder(b),
            p + "hand_grip": lambda b=b: hand_grip(b),
            p + "hand_open": lambda b=b: hand_open(b),
            p + "hand_back": lambda b=b: hand_back(b),
            p + "fist": lambda b=b: fist_piece(b),
        })
    return pics
