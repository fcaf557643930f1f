#!/usr/bin/env python3
"""Draws the program's image set as SVG files.

    make_art.py [--src DIR]        writes src/<path>.svg for every PNG and JPG of names.txt
    make_art.py --frames DIR       writes the frames of every animation and a manifest
                                   (gen/make_gifs.sh turns them into the committed GIFs)

One look for the whole set: flat shapes in the skin's colours (orange accent, slate and
greys for text and outlines, blue, sky and green for things and states), 2-pixel glyph
strokes with round ends, 1-pixel hairlines for borders, 4-pixel corner radius on
buttons, cards and frames (2.5 on the 14-pixel indicators). States: normal in slate or
orange, hover one step lighter, pressed one step darker, disabled in light grey.
The SVGs are committed; run this script again after changing a drawing.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.dirname(HERE)

# Skin colours (colour styles of the skin table) and the tints derived from them.
ORANGE = "#FF7E17"       # style 18, the accent
ORANGE_HOVER = "#FF9640"
ORANGE_PRESSED = "#E8690A"
ORANGE_TINT = "#FFF2E7"  # selected rows
ORANGE_TINT2 = "#FFE3CC"
ORANGE_LIGHT = "#FFB276"
BLUE = "#377DFF"         # style 9
BLUE_LIGHT = "#A9C8FF"
SKY = "#15A0F5"          # style 5
SKY_LIGHT = "#39ACFD"    # style 17
GREEN = "#55B368"        # style 7
RED = "#F0504B"          # errors only
TEXT = "#484848"         # style 13
SLATE = "#616C72"        # style 1
GREY = "#787878"         # style 2
MID = "#999999"          # style 16
SILVER = "#A9A9A9"       # style 8
LIGHT2 = "#BBBBBB"       # style 12
LIGHT = "#C6C6C6"        # style 11
LINE = "#E6E6E6"         # style 14
BG = "#F0F0F0"           # style 15
BG2 = "#FAFAFA"          # style 3
WHITE = "#FFFFFF"

STROKE = 2.0   # glyph strokes, in image pixels
HAIR = 1.0     # borders
RADIUS = 4.0   # buttons, cards, frames
SMALL_RADIUS = 2.5


def svg(w, h, body):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'{body}</svg>\n')


def rect(x, y, w, h, fill="none", stroke=None, sw=HAIR, r=RADIUS, extra=""):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" ry="{r}" fill="{fill}"{s}{extra}/>\n'


def framed(x, y, w, h, fill, stroke, r=RADIUS):
    """A rectangle with a 1-pixel border drawn inside its box."""
    return rect(x + 0.5, y + 0.5, w - 1, h - 1, fill, stroke, HAIR, r - 0.5)


def circle(cx, cy, r, fill="none", stroke=None, sw=HAIR, extra=""):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}"{s}{extra}/>\n'


def text(x, y, content, size, fill, weight=600, anchor="middle", family="Open Sans"):
    return (f'<text x="{x}" y="{y}" font-family="{family}" font-size="{size}" font-weight="{weight}" '
            f'fill="{fill}" text-anchor="{anchor}">{content}</text>\n')


# ---- line glyphs, drawn on a 24-unit grid --------------------------------------------

def gear_path():
    pts = []
    teeth = 8
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4) - math.pi / 2
        r = 9.5 if (i % 4) in (0, 1) else 7.2
        pts.append(f"{12 + r * math.cos(a):.2f} {12 + r * math.sin(a):.2f}")
    return "M" + " L".join(pts) + " Z"


GLYPHS = {
    "x": "M6.5 6.5 L17.5 17.5 M17.5 6.5 L6.5 17.5",
    "minus": "M6 12 H18",
    "check": "M5.5 12.5 L10 17 L18.5 7.5",
    "bang": "M12 6 V13.5",
    "info": "M12 11 V17.5",
    "home": "M3.5 11.5 L12 4 L20.5 11.5 M6 9.5 V20 H18 V9.5 M10 20 V14.5 H14 V20",
    "search": "M15 15 L20.5 20.5 M16.5 10.5 A6 6 0 1 1 4.5 10.5 A6 6 0 1 1 16.5 10.5",
    "eye": "M2.5 12 C6 6 18 6 21.5 12 C18 18 6 18 2.5 12 Z M15 12 A3 3 0 1 1 9 12 A3 3 0 1 1 15 12",
    "grid": "M4 4 H10.5 V10.5 H4 Z M13.5 4 H20 V10.5 H13.5 Z M4 13.5 H10.5 V20 H4 Z M13.5 13.5 H20 V20 H13.5 Z",
    "list": "M9 6 H20 M9 12 H20 M9 18 H20 M4.5 6 H5 M4.5 12 H5 M4.5 18 H5",
    "down": "M6 9 L12 15 L18 9",
    "up": "M6 15 L12 9 L18 15",
    "right": "M9.5 6 L15.5 12 L9.5 18",
    "left": "M14.5 6 L8.5 12 L14.5 18",
    "dleft": "M12 6 L6 12 L12 18 M18 6 L12 12 L18 18",
    "dright": "M6 6 L12 12 L6 18 M12 6 L18 12 L12 18",
    "back": "M19 12 H5.5 M11 6.5 L5.5 12 L11 17.5",
    "refresh": "M19 12 A7 7 0 1 1 16.95 7.05 M16.95 2.6 V7.05 H12.5",
    "undo": "M5 9.5 H14 A5 5 0 0 1 14 19.5 H9 M8.5 6 L5 9.5 L8.5 13",
    "gear": gear_path() + " M15 12 A3 3 0 1 1 9 12 A3 3 0 1 1 15 12",
}
DOTS = {"bang": [(12, 17.5)], "info": [(12, 7)]}
FILLED = {
    "tri_down": "M6 9 H18 L12 16 Z",
    "tri_up": "M6 15 H18 L12 8 Z",
    "tri_right": "M9 6 V18 L16 12 Z",
}


def glyph(name, cx, cy, size, color, sw=STROKE):
    """A line glyph centred at (cx, cy), size pixels across, with sw-pixel strokes."""
    k = size / 24.0
    tr = f'transform="translate({cx - size / 2:.3f} {cy - size / 2:.3f}) scale({k:.4f})"'
    if name in FILLED:
        return f'<path {tr} d="{FILLED[name]}" fill="{color}"/>\n'
    out = (f'<path {tr} d="{GLYPHS[name]}" fill="none" stroke="{color}" stroke-width="{sw / k:.3f}" '
           f'stroke-linecap="round" stroke-linejoin="round"/>\n')
    for (dx, dy) in DOTS.get(name, []):
        out += f'<circle {tr} cx="{dx}" cy="{dy}" r="{sw / k * 0.62:.3f}" fill="{color}"/>\n'
    return out


# ---- flat pictures of things, drawn on a 24-unit grid ---------------------------------

def thing(name, x, y, size):
    k = size / 24.0
    g = f'<g transform="translate({x:.3f} {y:.3f}) scale({k:.4f})">\n'
    hair = 1.0 / k if k > 1 else 1.0  # a 1-pixel line, whatever the scale
    if name == "monitor":
        g += rect(2, 3.5, 20, 13.5, BLUE, r=2)
        g += rect(4, 5.5, 16, 9.5, BLUE_LIGHT, r=1)
        g += rect(10, 17, 4, 2.5, SLATE, r=0)
        g += rect(7, 19.5, 10, 2, SLATE, r=1)
    elif name == "folder":
        g += '<path d="M2 6 A2 2 0 0 1 4 4 H9 L11 6 H20 A2 2 0 0 1 22 8 V18 A2 2 0 0 1 20 20 H4 A2 2 0 0 1 2 18 Z" fill="%s"/>\n' % ORANGE
        g += rect(2, 8.5, 20, 11.5, ORANGE_LIGHT, r=2)
    elif name == "trash":
        g += rect(9, 2.5, 6, 3, SLATE, r=1)
        g += rect(3.5, 4.5, 17, 2.5, SLATE, r=1.2)
        g += '<path d="M5.5 8 H18.5 L17.4 20 A2 2 0 0 1 15.4 21.8 H8.6 A2 2 0 0 1 6.6 20 Z" fill="%s"/>\n' % SLATE
        g += f'<path d="M10 11 V18.5 M14 11 V18.5" stroke="{WHITE}" stroke-width="1.5" stroke-linecap="round"/>\n'
    elif name == "disk":
        g += rect(2, 6.5, 20, 11, SLATE, r=2)
        g += rect(2, 6.5, 20, 4, GREY, r=2)
        g += rect(2, 8.5, 20, 2, GREY, r=0)
        g += circle(18, 14, 1.3, GREEN)
        g += f'<path d="M5 14 H12" stroke="{WHITE}" stroke-width="1.4" stroke-linecap="round" opacity="0.7"/>\n'
    elif name == "page":
        g += (f'<path d="M6 2.5 H14 L19 7.5 V19.5 A2 2 0 0 1 17 21.5 H7 A2 2 0 0 1 5 19.5 V4.5 A2 2 0 0 1 6 2.5 Z" '
              f'fill="{WHITE}" stroke="{SILVER}" stroke-width="{max(1.2, hair):.3f}" stroke-linejoin="round"/>\n')
        g += f'<path d="M14 2.5 V7.5 H19" fill="none" stroke="{SILVER}" stroke-width="{max(1.2, hair):.3f}" stroke-linejoin="round"/>\n'
    elif name == "document":
        g += '<path d="M6 2 H14.5 L19.5 7 V20 A2 2 0 0 1 17.5 22 H6 A2 2 0 0 1 4 20 V4 A2 2 0 0 1 6 2 Z" fill="%s"/>\n' % SKY
        g += '<path d="M14.5 2 V5 A2 2 0 0 0 16.5 7 H19.5 Z" fill="%s"/>\n' % BLUE_LIGHT
        g += f'<path d="M8 11 H15.5 M8 14.5 H15.5 M8 18 H12.5" stroke="{WHITE}" stroke-width="1.5" stroke-linecap="round"/>\n'
    elif name == "usb":
        g += rect(8.5, 1.5, 7, 6, LIGHT, r=1)
        g += rect(10, 3.5, 1.5, 1.5, SLATE, r=0) + rect(12.5, 3.5, 1.5, 1.5, SLATE, r=0)
        g += rect(6.5, 7, 11, 15.5, BLUE, r=2.5)
        g += circle(12, 16, 2.2, "none", WHITE, 1.4)
    elif name == "disc":
        g += circle(12, 12, 10, LINE, SILVER, 0.8)
        g += '<path d="M12 2 A10 10 0 0 1 22 12 H17 A5 5 0 0 0 12 7 Z" fill="%s" opacity="0.55"/>\n' % SKY_LIGHT
        g += circle(12, 12, 3.2, WHITE, SILVER, 0.8)
    elif name == "camera":
        g += rect(7, 4, 7, 4, SLATE, r=1)
        g += rect(2, 6.5, 20, 14, SLATE, r=2.5)
        g += circle(12, 13.5, 4.8, WHITE)
        g += circle(12, 13.5, 3.2, SKY_LIGHT)
        g += circle(18.3, 9.5, 1.2, ORANGE)
    elif name == "camcorder":
        g += rect(2, 7, 14, 11, BLUE, r=2.5)
        g += '<path d="M16 10.5 L22 7 V18 L16 14.5 Z" fill="%s" stroke="%s" stroke-width="1" stroke-linejoin="round"/>\n' % (SLATE, SLATE)
        g += circle(7, 12.5, 2.4, "none", WHITE, 1.4)
        g += circle(12.5, 9.5, 0.9, ORANGE)
    elif name == "memory":
        g += '<path d="M5 4 A2 2 0 0 1 7 2 H14.5 L19 6.5 V20 A2 2 0 0 1 17 22 H7 A2 2 0 0 1 5 20 Z" fill="%s"/>\n' % SLATE
        for i in range(4):
            g += rect(7.5 + i * 2.4, 3.8, 1.4, 3.4, ORANGE, r=0.4)
        g += rect(7.5, 11, 9, 8, WHITE, r=1)
        g += f'<path d="M9.5 14 H14.5 M9.5 16.5 H13" stroke="{LIGHT}" stroke-width="1.2" stroke-linecap="round"/>\n'
    elif name == "player":
        g += rect(6, 2, 12, 20, SLATE, r=2.5)
        g += rect(8, 4, 8, 6.5, SKY_LIGHT, r=1)
        g += circle(12, 16, 3.6, WHITE)
        g += circle(12, 16, 1.3, SLATE)
    elif name == "sd":
        g += '<path d="M9 2 H17 A2 2 0 0 1 19 4 V20 A2 2 0 0 1 17 22 H7 A2 2 0 0 1 5 20 V6 Z" fill="%s"/>\n' % BLUE
        for i in range(4):
            g += rect(9 + i * 2.3, 3.5, 1.3, 3.5, WHITE, r=0.4)
        g += rect(7.5, 11, 9, 8.5, WHITE, r=1)
        g += f'<path d="M9.5 14 H14.5 M9.5 16.8 H13" stroke="{BLUE_LIGHT}" stroke-width="1.2" stroke-linecap="round"/>\n'
    elif name == "cf":
        g += rect(3, 4, 18, 16, SLATE, r=2)
        g += rect(6, 7, 12, 8, WHITE, r=1)
        g += f'<path d="M8 10 H16 M8 12.5 H13" stroke="{LIGHT}" stroke-width="1.2" stroke-linecap="round"/>\n'
        g += f'<path d="M5 18 H19" stroke="{ORANGE}" stroke-width="1.2" stroke-dasharray="1 1"/>\n'
    elif name == "more":
        g += circle(12, 12, 10, BG, LIGHT, 0.8)
        for dx in (7.5, 12, 16.5):
            g += circle(dx, 12, 1.6, SLATE)
    elif name == "picture":
        g += '<path d="M3 18 L9 11.5 L13 15.5 L15.5 13 L21 18 Z" fill="%s"/>\n' % LIGHT
        g += circle(16.5, 8.5, 2, LIGHT)
    g += "</g>\n"
    return g


def badge(cx, cy, r, color, glyph_name):
    return circle(cx, cy, r, color, WHITE, max(2.0, r * 0.14)) + glyph(glyph_name, cx, cy, r * 1.15, WHITE, max(2.0, r * 0.16))


# ---- the images -----------------------------------------------------------------------

def notice(size, color, name):
    sw = max(1.5, size * 0.075)
    return svg(size, size, circle(size / 2, size / 2, size / 2 - 0.5, color) +
               glyph(name, size / 2, size / 2, size * 0.62, WHITE, sw))


def dot_button(size, color, name=None):
    body = circle(size / 2, size / 2, size / 2 - 0.5, color)
    if name:
        body += glyph(name, size / 2, size / 2, size * 0.8, WHITE, 1.4)
    return svg(size, size, body)


def logo(size):
    k = size / 24.0
    s = circle(size / 2, size / 2, size / 2 - 0.5, ORANGE)
    s += f'<g transform="scale({k:.4f})">\n'
    s += f'<path d="M5.2 5 L10.4 9.6 H13.6 L18.8 5 L18.6 12.8 L12 19.4 L5.4 12.8 Z" fill="{WHITE}" stroke="{WHITE}" stroke-width="0.6" stroke-linejoin="round"/>\n'
    s += f'<path d="M7 7.6 L9.4 9.9 L7.1 11.2 Z M17 7.6 L14.6 9.9 L16.9 11.2 Z" fill="{ORANGE_LIGHT}"/>\n'
    s += circle(9.7, 12.9, 0.95, TEXT) + circle(14.3, 12.9, 0.95, TEXT) + circle(12, 16.4, 1.05, TEXT)
    s += "</g>\n"
    return svg(size, size, s)


def company_mark():
    s = circle(17, 17, 13, SLATE)
    s += circle(17, 17, 6.5, "none", WHITE, 3.2)
    s += circle(23.5, 10.5, 3, ORANGE, SLATE, 1.5)
    s += text(38, 24.5, "Ostrel", 20, TEXT, 600, "start")
    return svg(114, 34, s)


def face(w, h, fill, stroke=None):
    if stroke:
        return svg(w, h, framed(0, 0, w, h, fill, stroke))
    return svg(w, h, rect(0, 0, w, h, fill))


def segment(kind, state):
    fill, border, ink = {
        "normal": (WHITE, LIGHT, SLATE),
        "hover": (WHITE, ORANGE, ORANGE),
        "pressing": (ORANGE_TINT, ORANGE, ORANGE),
        "disable": (BG2, LINE, LIGHT),
    }[state]
    name = {"preview": "eye", "tiling": "grid", "list": "list"}[kind]
    return svg(33, 26, framed(0, 0, 33, 26, fill, border) + glyph(name, 16.5, 13, 16, ink))


STATE_INK = {"normal": SLATE, "hover": ORANGE, "pressing": ORANGE_PRESSED, "disable": LIGHT}


def checkbox(state, ox=0, oy=0, w=14, h=14):
    hover = state.endswith("_hover")
    base = state.replace("_hover", "")
    s = ""
    if base == "normal":
        s = framed(ox, oy, 14, 14, WHITE, ORANGE if hover else LIGHT2, SMALL_RADIUS)
    elif base == "hover":
        s = framed(ox, oy, 14, 14, WHITE, ORANGE, SMALL_RADIUS)
    elif base == "disable":
        s = framed(ox, oy, 14, 14, BG, LIGHT, SMALL_RADIUS)
    else:
        s = rect(ox, oy, 14, 14, ORANGE_HOVER if hover else ORANGE, r=SMALL_RADIUS)
        s += glyph("check" if base == "selected" else "minus", ox + 7, oy + 7, 13, WHITE, 1.8)
    return svg(w, h, s)


def radio(state):
    s = {
        "normal": circle(7, 7, 6.5, WHITE, LIGHT2),
        "hover": circle(7, 7, 6.5, WHITE, ORANGE),
        "selected": circle(7, 7, 7, ORANGE) + circle(7, 7, 2.6, WHITE),
        "selected_hover": circle(7, 7, 7, ORANGE_HOVER) + circle(7, 7, 2.6, WHITE),
        "disable": circle(7, 7, 6.5, BG, LIGHT),
        "disable_selected": circle(7, 7, 7, LIGHT) + circle(7, 7, 2.6, WHITE),
    }[state]
    return svg(14, 14, s)


def type_tile(color, inner):
    return svg(64, 64, rect(0, 0, 64, 64, color) + inner)


def type_images():
    w = WHITE
    photo = type_tile(SKY, f'<path d="M14 46 L26 31 L34 40 L39 34.5 L50 46 Z" fill="{w}"/>\n' + circle(42, 22, 4.5, w))
    audio = type_tile(ORANGE, f'<path d="M27 40 V19 L45 15 V36" fill="none" stroke="{w}" stroke-width="3" stroke-linejoin="round" stroke-linecap="round"/>\n'
                      + circle(23, 41, 5, w) + circle(41, 37, 5, w))
    video = type_tile(BLUE, framed(14, 18, 36, 28, "none", w).replace('stroke-width="1.0"', 'stroke-width="3"') +
                      f'<path d="M28 25 V39 L39 32 Z" fill="{w}" stroke="{w}" stroke-width="1.5" stroke-linejoin="round"/>\n')
    document = type_tile(GREEN, f'<path d="M21 14 H37 L44 21 V48 A2 2 0 0 1 42 50 H21 A2 2 0 0 1 19 48 V16 A2 2 0 0 1 21 14 Z" fill="{w}"/>\n'
                         f'<path d="M25 28 H38 M25 34 H38 M25 40 H33" stroke="{GREEN}" stroke-width="2.5" stroke-linecap="round"/>\n')
    teeth = "".join(rect(30 if i % 2 == 0 else 33, 16 + i * 4, 4, 3, SLATE, r=0.5) for i in range(5))
    archive = type_tile(SLATE, rect(18, 14, 28, 36, w) + teeth + rect(28.5, 36, 7, 8, SLATE, r=1.5) + rect(30.5, 39, 3, 3, w, r=0.5))
    others = type_tile(SILVER, "".join(circle(x, 32, 4, w) for x in (20, 32, 44)))
    return {"type_photo": photo, "type_audio": audio, "type_video": video, "type_document": document,
            "type_archive": archive, "type_others": others}


def mock_window(w, h, inner):
    s = framed(0, 0, w, h, WHITE, LINE)
    s += '<path d="M0.5 24 V4.5 A4 4 0 0 1 4.5 0.5 H%s A4 4 0 0 1 %s 4.5 V24 Z" fill="%s"/>\n' % (w - 4.5, w - 0.5, BG)
    s += f'<path d="M0.5 24.5 H{w - 0.5}" stroke="{LINE}" stroke-width="1"/>\n'
    s += circle(14, 12.5, 4, LIGHT) + circle(27, 12.5, 4, LIGHT) + circle(40, 12.5, 4, LIGHT)
    return svg(w, h, s + inner)


def number_badge(cx, cy, r, n, fill=ORANGE, ink=WHITE, stroke=None):
    return circle(cx, cy, r, fill, stroke) + text(cx, cy + r * 0.42, str(n), round(r * 1.15), ink, 700)


def steps_strip(w, h, count, n, r):
    s = ""
    xs = [r + 1 + i * (w - 2 * r - 2) / (count - 1) for i in range(count)]
    cy = h / 2
    for i in range(count - 1):
        color = ORANGE if i + 1 < n else LINE
        s += f'<path d="M{xs[i] + r + 4:.1f} {cy} H{xs[i + 1] - r - 4:.1f}" stroke="{color}" stroke-width="2" stroke-linecap="round"/>\n'
    for i, x in enumerate(xs):
        if i + 1 <= n:
            s += number_badge(x, cy, r, i + 1)
        else:
            s += circle(x, cy, r - 0.5, WHITE, LIGHT) + text(x, cy + r * 0.42, str(i + 1), round(r * 1.15), MID, 700)
    return svg(w, h, s)


def card(illustration):
    s = framed(0, 0, 280, 230, WHITE, LINE)
    s += circle(140, 92, 58, ORANGE_TINT)
    return svg(280, 230, s + illustration)


def home_cards():
    cards = {}
    cards["deleted_files"] = card(thing("document", 92, 42, 96) + badge(172, 126, 20, ORANGE, "undo"))
    cards["recycle_bin_emptied"] = card(thing("trash", 92, 42, 96) + badge(172, 126, 20, ORANGE, "undo"))
    cards["formatted_disk"] = card(thing("disk", 92, 44, 96) + badge(172, 126, 20, ORANGE, "refresh"))
    # A disk whose second partition is gone: a solid part and a dashed gap.
    lost = rect(100, 70, 46, 44, SLATE) + rect(100, 70, 46, 16, GREY) + rect(100, 80, 46, 6, GREY, r=0)
    lost += f'<path d="M112 98 H132" stroke="{WHITE}" stroke-width="5.6" stroke-linecap="round" opacity="0.7"/>\n'
    lost += rect(152, 71, 27, 42, ORANGE_TINT, ORANGE_LIGHT, 2, 4).replace("/>", ' stroke-dasharray="6 4"/>')
    cards["lost_partition"] = card(lost + badge(172, 126, 20, ORANGE, "search"))
    cards["external_device"] = card(thing("usb", 84, 40, 84) + thing("sd", 128, 66, 56) + badge(172, 126, 20, ORANGE, "undo"))
    ring = circle(140, 92, 44, "none", ORANGE_LIGHT, 3, ' stroke-dasharray="10 7" stroke-linecap="round"')
    cards["all_round"] = card(ring + thing("disk", 108, 60, 64) + badge(172, 126, 20, ORANGE, "search"))
    # The panel over a card under the mouse: dark grey, with the accent along its top edge.
    top = f'<path d="M0 {RADIUS} A{RADIUS} {RADIUS} 0 0 1 {RADIUS} 0 H{280 - RADIUS} A{RADIUS} {RADIUS} 0 0 1 280 {RADIUS} V6 H0 Z" fill="{ORANGE}"/>\n'
    cards["hover_bg"] = svg(280, 230, rect(0, 0, 280, 230, TEXT) + top)
    return cards


def guide_full_access():
    w, h = 520, 452
    s = ""
    s += rect(1, 25, 150, h - 26, BG2, r=0)
    s += f'<path d="M151.5 25 V{h - 1}" stroke="{LINE}" stroke-width="1"/>\n'
    for i in range(7):
        y = 44 + i * 34
        if i == 3:
            s += rect(10, y - 8, 132, 28, ORANGE_TINT, r=4)
            s += rect(18, y - 1, 14, 14, SLATE, r=3)
            s += rect(40, y + 3, 70, 6, ORANGE, r=3)
        else:
            s += rect(18, y - 1, 14, 14, LIGHT, r=3)
            s += rect(40, y + 3, 60 + (i * 13) % 30, 6, LINE, r=3)
    s += rect(176, 48, 180, 10, LIGHT, r=5)
    s += rect(176, 68, 300, 6, LINE, r=3) + rect(176, 82, 250, 6, LINE, r=3)
    s += framed(172, 110, 330, 232, WHITE, LINE)
    for i in range(5):
        y = 124 + i * 44
        ours = i == 2
        if i:
            s += f'<path d="M173 {y - 7} H501" stroke="{LINE}" stroke-width="1"/>\n'
        if ours:
            s += rect(173, y - 6, 328, 42, ORANGE_TINT, r=0)
            s += logo_inline(186, y + 2, 26)
            s += rect(224, y + 11, 96, 8, TEXT, r=4)
            s += rect(444, y + 5, 40, 22, ORANGE, r=11) + circle(473, y + 16, 8.5, WHITE)
        else:
            s += rect(186, y + 2, 26, 26, LIGHT, r=6)
            s += rect(224, y + 11, 70 + (i * 23) % 50, 8, LINE, r=4)
            s += rect(444, y + 5, 40, 22, LIGHT, r=11) + circle(455, y + 16, 8.5, WHITE)
    # An arrow pointing at our switch, from below left.
    s += f'<path d="M408 276 L437 247" stroke="{ORANGE}" stroke-width="4" stroke-linecap="round"/>\n'
    s += f'<path d="M424 246 H438 V260" fill="none" stroke="{ORANGE}" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>\n'
    s += rect(176, 362, 130, 8, LINE, r=4) + rect(176, 378, 220, 8, LINE, r=4)
    s += rect(392, 400, 110, 34, ORANGE, r=4)
    return mock_window(w, h, s)


def logo_inline(x, y, size):
    inner = logo(size)
    body = inner.split(">", 2)[2].rsplit("</svg>", 1)[0]
    return f'<g transform="translate({x} {y})">{body}</g>\n'


def step_pictures():
    pics = {}
    keys = ""
    for row in range(3):
        for col in range(9):
            x = 40 + col * 28 + (row * 8)
            y = 96 + row * 28
            hot = (row, col) in ((2, 0), (0, 5))
            keys += rect(x, y, 22, 22, ORANGE if hot else WHITE, LIGHT if not hot else None, 1, 4)
    keys += rect(112, 180, 110, 22, WHITE, LIGHT, 1, 4)
    pics["step1_img"] = mock_window(330, 236, glyph("refresh", 165, 58, 36, SLATE, 3) + keys)
    term = rect(24, 44, 282, 168, TEXT, r=4)
    term += glyph("right", 44, 72, 14, GREEN, 2.5) + rect(56, 68, 120, 8, WHITE, r=4)
    term += rect(44, 96, 200, 6, GREY, r=3) + rect(44, 112, 170, 6, GREY, r=3)
    term += glyph("right", 44, 140, 14, GREEN, 2.5) + rect(56, 136, 84, 8, ORANGE, r=4)
    term += rect(146, 134, 8, 12, WHITE, r=1)
    pics["step2_img"] = mock_window(330, 236, term)
    pics["step3_img"] = mock_window(330, 236, glyph("refresh", 165, 120, 96, SLATE, 5) + badge(205, 160, 22, GREEN, "check"))
    pics["step123"] = steps_strip(753, 54, 3, 3, 14)
    s = ""
    for i, y in enumerate((20, 152, 284)):
        if i < 2:
            s += f'<path d="M20 {y + 20} V{y + 112}" stroke="{LINE}" stroke-width="2" stroke-linecap="round"/>\n'
        s += number_badge(20, y, 15, i + 1)
    pics["guid_step"] = svg(40, 304, s)
    return pics


def wizard():
    pics = {}
    pics["create_img"] = svg(100, 100, circle(50, 50, 48, ORANGE_TINT) + thing("disc", 30, 22, 48) + thing("usb", 16, 34, 44) + badge(74, 74, 14, ORANGE, "check"))
    pics["create_drive"] = svg(160, 120, f'<g transform="rotate(-90 80 60)">{thing("usb", 30, 10, 100)}</g>\n')
    pics["cd_b_img"] = svg(160, 120, thing("disc", 30, 10, 100))
    pics["usb_s_img"] = svg(40, 40, thing("usb", 2, 2, 36))
    pics["cd_s_img"] = svg(40, 40, thing("disc", 2, 2, 36))
    pics["dropdown_icon"] = svg(12, 12, glyph("down", 6, 6, 12, MID, 1.6))
    pics["note_icon"] = notice(16, ORANGE, "bang")
    pics["successfully"] = notice(100, GREEN, "check")
    return pics


def tile_pictures():
    pics = {}
    pics["files20_icon"] = svg(20, 20, thing("folder", 0, 0, 20))
    pics["default_folder_tiling"] = svg(120, 94, thing("folder", 24, 11, 72))
    bg = framed(0, 0, 120, 94, BG2, LINE)
    bg += thing("picture", 36, 23, 48)
    pics["photo_bg"] = svg(120, 94, bg)
    box = circle(60, 60, 54, BG2)
    box += f'<path d="M30 52 L60 40 L90 52 V82 L60 94 L30 82 Z" fill="{WHITE}" stroke="{LIGHT}" stroke-width="2" stroke-linejoin="round"/>\n'
    box += f'<path d="M30 52 L60 64 L90 52 M60 64 V94" fill="none" stroke="{LIGHT}" stroke-width="2" stroke-linejoin="round"/>\n'
    box += f'<path d="M30 52 L20 40 L50 28 L60 40 M90 52 L100 40 L70 28 L60 40" fill="{BG}" stroke="{LIGHT}" stroke-width="2" stroke-linejoin="round"/>\n'
    pics["no_items"] = svg(120, 120, box)
    nf = circle(60, 60, 54, BG2) + glyph("search", 60, 60, 72, LIGHT, 4)
    nf += glyph("x", 55, 55, 20, LIGHT2, 3)
    pics["no_found"] = svg(120, 120, nf)
    return pics


def no_external():
    s = f'<g opacity="0.55">{thing("usb", 10, 4, 80)}</g>\n'
    s = s.replace(BLUE, LIGHT)
    s += rect(18, 100, 64, 36, "none", LIGHT, 2, 6).replace("/>", ' stroke-dasharray="6 5"/>')
    s += rect(38, 112, 24, 12, LINE, r=2)
    return svg(100, 145, s)


def drawings():
    d = {}
    A = "Application"
    d[f"{A}/exit_normal"] = dot_button(12, ORANGE)
    d[f"{A}/exit_hover"] = dot_button(12, ORANGE, "x")
    d[f"{A}/minimize_normal"] = dot_button(12, SKY)
    d[f"{A}/minimize_hover"] = dot_button(12, SKY, "minus")
    d[f"{A}/all_disable"] = svg(12, 12, circle(6, 6, 5.5, LINE, LIGHT))
    for state, ink in (("normal", MID), ("hover", ORANGE), ("pressing", ORANGE_PRESSED)):
        d[f"{A}/win_close_{state}"] = svg(20, 20, glyph("x", 10, 10, 16, ink))
        d[f"{A}/tools_{state}"] = svg(20, 20, glyph("gear", 10, 10, 18, ink if state != "normal" else SLATE, 1.6))
        d[f"{A}/refresh_icon_{state}"] = svg(20, 20, glyph("refresh", 10, 10, 18, ink if state != "normal" else SLATE))
    for state in ("normal", "hover", "pressing", "disable"):
        back = {"hover": rect(3, 3, 28, 28, ORANGE_TINT), "pressing": rect(3, 3, 28, 28, ORANGE_TINT2)}.get(state, "")
        d[f"{A}/home_icon_{state}"] = svg(34, 34, back + glyph("home", 17, 17, 22, STATE_INK[state]))
    d[f"{A}/bg40"] = svg(1110, 40, rect(0, 0, 1110, 40, WHITE, r=0) + f'<path d="M0 39.5 H1110" stroke="{LINE}" stroke-width="1"/>\n')
    d[f"{A}/titleMenuBar35"] = svg(400, 35, rect(0, 0, 400, 35, BG2, r=0) + f'<path d="M0 34.5 H400" stroke="{LINE}" stroke-width="1"/>\n')
    d[f"{A}/win_title_bg"] = svg(100, 35, rect(0, 0, 100, 35, BG2, r=0) + f'<path d="M0 34.5 H100" stroke="{LINE}" stroke-width="1"/>\n')
    d[f"{A}/full_bg"] = svg(1110, 650, rect(0, 0, 1110, 650, BG, r=0))
    d[f"{A}/fennick_logo_34"] = logo(34)
    d[f"{A}/fennick_icon50"] = logo(50)
    for size, suffix in ((40, ""), (16, "_mini")):
        d[f"{A}/tips{suffix}"] = notice(size, BLUE, "info")
        d[f"{A}/tips_mark{suffix}"] = notice(size, ORANGE, "bang")
        d[f"{A}/tips_completed{suffix}"] = notice(size, GREEN, "check")
    d[f"{A}/tips_error40"] = notice(40, RED, "x")
    d[f"{A}/tips_error24"] = notice(24, RED, "x")
    d[f"{A}/desktop_icon"] = svg(24, 24, thing("monitor", 0, 0, 24))
    d[f"{A}/files24"] = svg(24, 24, thing("folder", 0, 0, 24))
    d[f"{A}/bin"] = svg(24, 24, thing("trash", 0, 0, 24))
    d[f"{A}/partition_icon"] = svg(20, 20, thing("disk", 0, 0, 20))
    d[f"{A}/partition2_icon"] = svg(24, 24, thing("disk", 0, 0, 24))
    for name, what in (("flash_drive", "usb"), ("digital_camera", "camera"), ("camcorder", "camcorder"),
                       ("memory_card", "memory"), ("mp3_player", "player"), ("sd_card", "sd"),
                       ("cf_card", "cf"), ("more_devices", "more")):
        d[f"{A}/{name}"] = svg(60, 60, thing(what, 3, 3, 54))
    d[f"{A}/no_external"] = no_external()
    for name, image in type_images().items():
        d[f"{A}/{name}"] = image
    for name, image in step_pictures().items():
        d[f"{A}/{name}"] = image
    d[f"{A}/guid_getfullaccess"] = guide_full_access()

    B = "button"
    for w, h in ((80, 28), (100, 32), (110, 34), (160, 34)):
        d[f"{B}/button{w}_normal"] = face(w, h, ORANGE)
        d[f"{B}/button{w}_hover"] = face(w, h, ORANGE_HOVER)
        d[f"{B}/button{w}_pressing"] = face(w, h, ORANGE_PRESSED)
        d[f"{B}/button{w}_disable"] = face(w, h, LIGHT)
        if w in (80, 100):
            d[f"{B}/button{w}_2_normal"] = face(w, h, WHITE, ORANGE)
    d[f"{B}/button110_2disable"] = face(110, 34, WHITE, LIGHT)
    d[f"{B}/unselected_view"] = svg(130, 35, rect(0, 0, 130, 35, WHITE, r=0) + f'<path d="M0 34.5 H130" stroke="{LINE}" stroke-width="1"/>\n')
    d[f"{B}/selected_view"] = svg(130, 35, rect(0, 0, 130, 35, WHITE, r=0) + rect(0, 32, 130, 3, ORANGE, r=0))
    d[f"{B}/cunstomized_bg"] = svg(180, 24, framed(0, 0, 180, 24, WHITE, LIGHT) + glyph("down", 166, 12, 12, MID, 1.6))
    for state in ("normal", "hover", "pressing"):
        fill, border = {"normal": (WHITE, LINE), "hover": (ORANGE_TINT, ORANGE), "pressing": (ORANGE_TINT2, ORANGE_PRESSED)}[state]
        d[f"{B}/back_{state}"] = svg(40, 40, circle(20, 20, 19.5, fill, border) + glyph("back", 20, 20, 22, STATE_INK[state]))
    for state in ("normal", "hover", "pressing", "disable"):
        d[f"{B}/search_{state}"] = svg(30, 20, glyph("search", 15, 10, 16, STATE_INK[state]))
        for kind in ("preview", "tiling", "list"):
            d[f"{B}/{kind}_{state}"] = segment(kind, state)
    d[f"{B}/asc_icon"] = svg(10, 10, glyph("tri_up", 5, 5, 12, MID))
    d[f"{B}/desc_icon"] = svg(10, 10, glyph("tri_down", 5, 5, 12, MID))
    d[f"{B}/fileasc"] = svg(14, 14, glyph("down", 7, 7, 14, SLATE, 1.8))
    d[f"{B}/filedesc"] = svg(14, 14, glyph("up", 7, 7, 14, SLATE, 1.8))
    d[f"{B}/dropdown_open"] = svg(20, 20, glyph("down", 10, 10, 16, SLATE))
    d[f"{B}/dropdown_collapse"] = svg(20, 20, glyph("right", 10, 10, 16, SLATE))
    d[f"{B}/dropdown_2_open"] = svg(12, 12, glyph("tri_down", 6, 6, 13, MID))
    d[f"{B}/dropdown_2_collapse"] = svg(12, 12, glyph("tri_right", 6, 6, 13, MID))
    d[f"{B}/more"] = svg(12, 12, glyph("down", 6, 6, 12, MID, 1.6))
    for name, g in (("last_year", "dleft"), ("last_month", "left"), ("next_month", "right"), ("next_year", "dright")):
        d[f"{B}/{name}"] = svg(20, 20, glyph(g, 10, 10, 16, SLATE))

    for state in ("normal", "hover", "selected", "selected_hover", "half_selected", "half_selected_hover", "disable"):
        d[f"checkbox/checkbox_{state}"] = checkbox(state)
        d[f"checkbox/checkbox32_{state}"] = checkbox(state, 9, 7, 32, 28)
    for state in ("normal", "hover", "selected", "selected_hover", "disable", "disable_selected"):
        d[f"radio/radio_{state}"] = radio(state)

    for name, image in home_cards().items():
        d[f"home/{name}"] = image
    d["home/ostrel_logo"] = company_mark()
    for name, image in tile_pictures().items():
        d[f"files_view/{name}"] = image
    for name, what in (("Desktop_iocn", "monitor"), ("document_icon", "folder"), ("bin_iocn", "trash"),
                       ("disk_icon", "disk"), ("file_icon", "page")):
        d[f"tree_view/{name}"] = svg(19, 19, thing(what, 0, 0, 19))
    for name, image in wizard().items():
        d[f"create_WinPE/{name}"] = image
    return d


# ---- animation frames -----------------------------------------------------------------

def arc(cx, cy, r, a0, a1):
    x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
    x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
    large = 1 if (a1 - a0) % (2 * math.pi) > math.pi else 0
    return f"M{x0:.2f} {y0:.2f} A{r} {r} 0 {large} 1 {x1:.2f} {y1:.2f}"


def spinner_frames(size, count, centre=""):
    frames = []
    c = size / 2
    r = size / 2 - 4
    for i in range(count):
        a0 = 2 * math.pi * i / count - math.pi / 2
        s = circle(c, c, r, "none", LINE, 3.5)
        s += f'<path d="{arc(c, c, r, a0, a0 + math.pi * 0.6)}" fill="none" stroke="{ORANGE}" stroke-width="3.5" stroke-linecap="round"/>\n'
        frames.append(svg(size, size, s + centre))
    return frames


def radar_frames(count):
    frames = []
    c = 70
    for i in range(count):
        a = 2 * math.pi * i / count - math.pi / 2
        s = circle(c, c, 66, ORANGE_TINT)
        s += circle(c, c, 44, "none", ORANGE_TINT2, 2) + circle(c, c, 22, "none", ORANGE_TINT2, 2)
        for k in range(6):
            aa = a - k * 0.12
            s += (f'<path d="M{c} {c} L{c + 64 * math.cos(aa - 0.13):.2f} {c + 64 * math.sin(aa - 0.13):.2f} '
                  f'A64 64 0 0 1 {c + 64 * math.cos(aa):.2f} {c + 64 * math.sin(aa):.2f} Z" fill="{ORANGE}" opacity="{0.42 - k * 0.065:.3f}"/>\n')
        s += f'<path d="M{c} {c} L{c + 64 * math.cos(a):.2f} {c + 64 * math.sin(a):.2f}" stroke="{ORANGE}" stroke-width="3" stroke-linecap="round"/>\n'
        s += circle(c, c, 22, WHITE) + thing("disk", c - 15, c - 15, 30)
        frames.append(svg(140, 140, s))
    return frames


def bar_frames(w, h, count):
    frames = []
    seg = 120
    for i in range(count):
        # The first frame already shows the moving segment, for a still view of it.
        x = (w + seg) * i / count - seg / 2
        x = x if x < w else x - (w + seg)
        s = rect(0, 0, w, h, LINE, r=h / 2)
        s += rect(max(0, x), 0, min(w, x + seg) - max(0, x), h, ORANGE, r=h / 2) if x + seg > 0 and x < w else ""
        frames.append(svg(w, h, s))
    return frames


SCANNING = {
    "cn": ("正在扫描", "Droid Sans Fallback"), "en": ("Scanning", "Open Sans"),
    "jpn": ("スキャン中", "Droid Sans Fallback"), "fr": ("Analyse en cours", "Open Sans"),
    "deu": ("Scannen", "Open Sans"), "cnt": ("正在掃描", "Droid Sans Fallback"),
    "nld": ("Scannen", "Open Sans"), "ita": ("Scansione", "Open Sans"),
    "ptg": ("Analisando", "Open Sans"), "esn": ("Escaneando", "Open Sans"),
}


def caption_frames(words, family):
    frames = []
    for dots in range(4):
        s = text(0, 18, words + "." * dots, 16, TEXT, 600, "start", family)
        frames.append(svg(200, 24, s))
    return frames


def animations():
    """(path, delay in 1/100 s, matte or None, frames)"""
    anims = [
        ("gif/searching.gif", 6, None, spinner_frames(40, 12, glyph("search", 20, 20, 16, SLATE))),
        ("create_WinPE/loading.gif", 6, None, spinner_frames(40, 12)),
        ("gif/scanning.gif", 5, None, radar_frames(24)),
        ("gif/canceling.gif", 4, None, bar_frames(400, 6, 24)),
        ("gif/cancelling_recovery.gif", 4, None, bar_frames(400, 6, 24)),
    ]
    for prefix, (words, family) in SCANNING.items():
        anims.append((f"Multilingual/{prefix}_scanning_text.gif", 40, WHITE, caption_frames(words, family)))
    return anims


def read_names():
    names = []
    with open(os.path.join(ART, "names.txt"), encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith("#"):
                names.append(line.split()[0])
    return names


def main(argv):
    if len(argv) == 3 and argv[1] == "--frames":
        out = argv[2]
        listed = set(n[1:] for n in read_names() if n.endswith(".gif"))
        made = set()
        with open(os.path.join(out, "manifest.txt"), "w", encoding="utf-8") as manifest:
            for path, delay, matte, frames in animations():
                made.add(path)
                folder = os.path.join(out, path.replace("/", "_"))
                os.makedirs(folder, exist_ok=True)
                for i, frame in enumerate(frames):
                    with open(os.path.join(folder, f"f{i:03d}.svg"), "w", encoding="utf-8") as f:
                        f.write(frame)
                manifest.write(f"{path} {folder} {delay} {matte or 'none'}\n")
        if listed != made:
            sys.exit(f"animations and names.txt disagree: {sorted(listed ^ made)}")
        return
    src = os.path.join(ART, "src")
    if len(argv) == 3 and argv[1] == "--src":
        src = argv[2]
    images = drawings()
    wanted = [n[1:-4] for n in read_names() if not n.endswith(".gif")]
    missing = [n for n in wanted if n not in images]
    extra = [n for n in images if n not in wanted]
    if missing or extra:
        sys.exit(f"drawings and names.txt disagree: missing {missing}, unlisted {extra}")
    for name in wanted:
        path = os.path.join(src, name + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(images[name])


if __name__ == "__main__":
    main(sys.argv)
