#!/usr/bin/python3
"""Draws every interface sprite of the game as SVG and renders it to PNG with rsvg-convert.

One style throughout: round, glossy "candy" shapes with a white rim, a darker lip below, a soft
highlight on top and white symbols. Sizes are pixels for the 1920 x 1080 reference layout.
The drawing is plain geometry (no randomness), so a rerun writes the same files.

Usage: make_sprites.py [OUTPUT_DIR] [--sheet CONTACT_SHEET.png]
    default output: data/sprites; the contact sheet (all sprites on one page, for looking at
    them) is written only when asked for and is not part of the game.
Needs: librsvg2-bin, python3-pil, fonts-comfortaa (scripts/setup assets).
"""
import math
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", "..", ".."))
FONT_FILE = os.path.join(ROOT, "data", "fonts", "Comfortaa-Bold.ttf")
FONT = "font-family=\"Comfortaa\" font-weight=\"bold\""

# name: (light, base, dark)
PALETTE = {
    "green": ("#9BE564", "#4CBB3A", "#2E7D22"),
    "orange": ("#FFC069", "#FF8A1F", "#C2560A"),
    "red": ("#FF8A80", "#F0453A", "#A9231B"),
    "blue": ("#7FD3FF", "#2E9BEA", "#1A5FA6"),
    "purple": ("#D2A6FF", "#9B5DE5", "#5E2EA3"),
    "pink": ("#FFB3DA", "#FF5DA8", "#B82C6E"),
    "yellow": ("#FFF07A", "#FFC83A", "#C98A00"),
    "teal": ("#8AF0DD", "#1FC3A8", "#0E7D6B"),
    "grey": ("#D9DEE6", "#9AA5B4", "#5F6B7A"),
    "brown": ("#E0B084", "#B87A45", "#7A4A22"),
    "navy": ("#7F9CF5", "#3D5AD8", "#23338A"),
}
OUTLINE = "#3A2A4D"          # the soft dark used for text outlines and symbol shadows

SPRITES = []                 # (name, width, height, svg body, description, section)


def sprite(section, name, w, h, description):
    """Decorator: registers a function returning the SVG body of one sprite."""
    def register(draw):
        SPRITES.append((name, w, h, draw, description, section))
        return draw
    return register


def add(section, name, w, h, body, description):
    SPRITES.append((name, w, h, (lambda b=body: b), description, section))


def document(w, h, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '<defs>%s</defs>%s</svg>' % (w, h, w, h, DEFS, body))


DEFS = (
    '<filter id="soft" x="-20%" y="-20%" width="140%" height="140%">'
    '<feGaussianBlur stdDeviation="3"/></filter>'
    '<filter id="glow" x="-50%" y="-50%" width="200%" height="200%">'
    '<feGaussianBlur stdDeviation="10"/></filter>'
    '<radialGradient id="flash" cx="50%" cy="50%" r="50%">'
    '<stop offset="0" stop-color="#FFFFFF" stop-opacity="1"/>'
    '<stop offset="0.35" stop-color="#FFFFFF" stop-opacity="0.9"/>'
    '<stop offset="0.7" stop-color="#FFF8E0" stop-opacity="0.35"/>'
    '<stop offset="1" stop-color="#FFF8E0" stop-opacity="0"/></radialGradient>'
    + "".join(
        '<linearGradient id="g_%s" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="%s"/><stop offset="0.55" stop-color="%s"/>'
        '<stop offset="1" stop-color="%s"/></linearGradient>' % (name, light, base, base)
        for name, (light, base, dark) in PALETTE.items())
)


# ---------------------------------------------------------------------------------------------
# [SECTION] shapes


def candy_circle(cx, cy, r, colour, rim=True):
    light, base, dark = PALETTE[colour]
    rim_w = max(4, r * 0.09) if rim else 0
    return (
        '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>' % (cx, cy + r * 0.07, r, dark)
        + ('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#FFFFFF"/>' % (cx, cy, r) if rim else "")
        + '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="url(#g_%s)"/>' % (cx, cy, r - rim_w, colour)
        + '<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#FFFFFF" opacity="0.28"/>'
        % (cx, cy - r * 0.45, r * 0.58, r * 0.28)
    )


def candy_rect(x, y, w, h, radius, colour, rim=True, lip=None):
    light, base, dark = PALETTE[colour]
    lip = lip if lip is not None else max(5, h * 0.06)
    rim_w = max(4, min(w, h) * 0.05) if rim else 0
    r_in = max(0, radius - rim_w)
    return (
        '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="%s"/>'
        % (x, y + lip, w, h - lip, radius, dark)
        + ('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="#FFFFFF"/>'
           % (x, y, w, h - lip, radius) if rim else "")
        + '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="url(#g_%s)"/>'
        % (x + rim_w, y + rim_w, w - 2 * rim_w, h - lip - 2 * rim_w, r_in, colour)
        + '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="#FFFFFF" opacity="0.25"/>'
        % (x + rim_w + r_in * 0.4, y + rim_w + (h - lip) * 0.06, w - 2 * rim_w - r_in * 0.8,
           (h - lip) * 0.28, min(r_in, (h - lip) * 0.14))
    )


def symbol(inner, cx, cy, scale, colour="#FFFFFF", shadow=True):
    """Places a symbol drawn in a 100 x 100 box centred on (0, 0), with a soft drop shadow."""
    out = ""
    if shadow:
        out += ('<g transform="translate(%.1f %.1f) scale(%.3f)" fill="%s" stroke="%s" opacity="0.35" '
                'filter="url(#soft)">%s</g>' % (cx, cy + 4, scale, OUTLINE, OUTLINE, inner))
    out += ('<g transform="translate(%.1f %.1f) scale(%.3f)" fill="%s" stroke="%s">%s</g>'
            % (cx, cy, scale, colour, colour, inner))
    return out


def text(x, y, size, content, fill="#FFFFFF", outline=OUTLINE, outline_width=None, anchor="middle"):
    ow = outline_width if outline_width is not None else size * 0.16
    common = '%s font-size="%.1f" text-anchor="%s" x="%.1f" y="%.1f"' % (FONT, size, anchor, x, y)
    return ('<text %s fill="%s" stroke="%s" stroke-width="%.1f" stroke-linejoin="round">%s</text>'
            '<text %s fill="%s">%s</text>' % (common, outline, outline, ow, content, common, fill, content))


_fonts = {}


def text_width(content, size):
    if size not in _fonts:
        _fonts[size] = ImageFont.truetype(FONT_FILE, size)
    return _fonts[size].getlength(content)


def fit_size(content, max_width, largest):
    size = largest
    while size > 10 and text_width(content, size) > max_width:
        size -= 1
    return size


def star_points(cx, cy, r_out, r_in, n=5, rotation=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rotation + i * 180.0 / n)
        pts.append("%.1f,%.1f" % (cx + r * math.cos(a), cy + r * math.sin(a)))
    return " ".join(pts)


def gear_path(r_out, r_in, teeth):
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        r = r_out if i % 4 in (1, 2) else r_in
        pts.append("%.2f,%.2f" % (r * math.cos(a), r * math.sin(a)))
    return "M" + " L".join(pts) + " Z"


HEART = "M0,34 C-6,28 -46,4 -46,-16 C-46,-32 -34,-42 -22,-42 C-12,-42 -4,-36 0,-28 " \
        "C4,-36 12,-42 22,-42 C34,-42 46,-32 46,-16 C46,4 6,28 0,34 Z"


# ---------------------------------------------------------------------------------------------
# [SECTION] symbols drawn in a 100 x 100 box centred on (0, 0)

S = {}
S["play"] = '<path d="M-16,-30 L30,0 L-16,30 Z" stroke-width="12" stroke-linejoin="round"/>'
S["back"] = ('<path d="M8,-30 L-24,0 L8,30" fill="none" stroke-width="16" stroke-linecap="round" '
             'stroke-linejoin="round"/><path d="M-20,0 L30,0" stroke-width="16" stroke-linecap="round"/>')
S["arrow_right"] = ('<path d="M-8,-30 L24,0 L-8,30" fill="none" stroke-width="16" stroke-linecap="round" '
                    'stroke-linejoin="round"/><path d="M20,0 L-30,0" stroke-width="16" stroke-linecap="round"/>')
S["arrow_left"] = S["back"]
S["chevron_left"] = ('<path d="M12,-32 L-18,0 L12,32" fill="none" stroke-width="18" stroke-linecap="round" '
                     'stroke-linejoin="round"/>')
S["chevron_right"] = ('<path d="M-12,-32 L18,0 L-12,32" fill="none" stroke-width="18" stroke-linecap="round" '
                      'stroke-linejoin="round"/>')
S["close"] = ('<path d="M-24,-24 L24,24 M24,-24 L-24,24" fill="none" stroke-width="17" '
              'stroke-linecap="round"/>')
S["home"] = ('<path d="M-36,-2 L0,-34 L36,-2" fill="none" stroke-width="11" stroke-linecap="round" '
             'stroke-linejoin="round"/><path d="M-25,-8 L25,-8 L25,32 L8,32 L8,12 L-8,12 L-8,32 L-25,32 Z" '
             'stroke-width="6" stroke-linejoin="round"/>')
S["next"] = ('<path d="M-30,-26 L10,0 L-30,26 Z" stroke-width="10" stroke-linejoin="round"/>'
             '<path d="M26,-26 L26,26" stroke-width="14" stroke-linecap="round"/>')
S["replay"] = ('<path d="M26,6 A27,27 0 1 1 16,-22" fill="none" stroke-width="14" stroke-linecap="round"/>'
               '<path d="M4,-38 L30,-26 L10,-4 Z" stroke-width="6" stroke-linejoin="round"/>')
S["settings"] = '<path d="%s" stroke="none"/>' % gear_path(38, 28, 8)
S["bulb"] = ('<path d="M-16,14 C-16,2 -28,-4 -28,-18 C-28,-34 -15,-44 0,-44 C15,-44 28,-34 28,-18 '
             'C28,-4 16,2 16,14 Z" stroke-width="4" stroke-linejoin="round"/>'
             '<rect x="-15" y="19" width="30" height="8" rx="4" stroke="none"/>'
             '<rect x="-11" y="31" width="22" height="8" rx="4" stroke="none"/>')
S["bulb_rays"] = ('<g fill="none" stroke-width="7" stroke-linecap="round">'
                  '<path d="M0,-58 L0,-52"/><path d="M-40,-42 L-36,-38"/><path d="M40,-42 L36,-38"/>'
                  '<path d="M-50,-14 L-44,-14"/><path d="M50,-14 L44,-14"/></g>')
SPEAKER = ('<path d="M-38,-12 L-22,-12 L0,-32 L0,32 L-22,12 L-38,12 Z" stroke-width="8" '
           'stroke-linejoin="round"/>')
S["sound_on"] = SPEAKER + ('<g fill="none" stroke-width="8" stroke-linecap="round">'
                           '<path d="M12,-14 A18,18 0 0 1 12,14"/><path d="M22,-26 A34,34 0 0 1 22,26"/></g>')
S["sound_off"] = SPEAKER + ('<path d="M14,-14 L38,14 M38,-14 L14,14" fill="none" stroke-width="9" '
                            'stroke-linecap="round"/>')
NOTE = ('<ellipse cx="-18" cy="24" rx="14" ry="11" stroke="none"/>'
        '<ellipse cx="20" cy="16" rx="14" ry="11" stroke="none"/>'
        '<path d="M-6,24 L-6,-28 L32,-38 L32,16" fill="none" stroke-width="8" stroke-linejoin="round"/>'
        '<path d="M-6,-28 L32,-38 L32,-24 L-6,-14 Z" stroke-width="4" stroke-linejoin="round"/>')
S["music_on"] = NOTE
S["music_off"] = NOTE + '<path d="M-40,-40 L40,40" fill="none" stroke-width="10" stroke-linecap="round"/>'
S["camera"] = ('<rect x="-40" y="-22" width="80" height="56" rx="12" stroke="none"/>'
               '<path d="M-16,-22 L-10,-34 L10,-34 L16,-22 Z" stroke-width="6" stroke-linejoin="round"/>')
S["gallery"] = ('<rect x="-40" y="-32" width="80" height="64" rx="10" stroke="none"/>')
S["delete"] = ('<path d="M-26,-18 L26,-18 L20,36 L-20,36 Z" stroke-width="6" stroke-linejoin="round"/>'
               '<rect x="-34" y="-32" width="68" height="10" rx="5" stroke="none"/>'
               '<rect x="-10" y="-40" width="20" height="10" rx="4" stroke="none"/>')
S["globe"] = ('<circle r="38" fill="none" stroke-width="8"/>'
              '<ellipse rx="16" ry="38" fill="none" stroke-width="6"/>'
              '<path d="M-38,0 L38,0 M-33,-18 L33,-18 M-33,18 L33,18" fill="none" stroke-width="6"/>')
S["star"] = '<polygon points="%s" stroke-width="8" stroke-linejoin="round"/>' % star_points(0, 3, 42, 18)
S["more_apps"] = "".join('<rect x="%d" y="%d" width="30" height="30" rx="9" stroke="none"/>' % (x, y)
                         for x in (-34, 4) for y in (-34, 4))
S["share"] = ('<path d="M-22,0 L22,-24 M-22,0 L22,24" fill="none" stroke-width="8"/>'
              '<circle cx="-24" cy="0" r="13" stroke="none"/><circle cx="24" cy="-26" r="13" stroke="none"/>'
              '<circle cx="24" cy="26" r="13" stroke="none"/>')
S["tv"] = ('<rect x="-40" y="-22" width="80" height="56" rx="12" stroke="none"/>'
           '<path d="M-16,-42 L0,-24 L16,-42" fill="none" stroke-width="6" stroke-linecap="round" '
           'stroke-linejoin="round"/>')
S["pencil"] = ('<g transform="rotate(45)"><rect x="-11" y="-40" width="22" height="58" rx="4" stroke="none"/>'
               '<path d="M-11,22 L11,22 L0,42 Z" stroke-width="4" stroke-linejoin="round"/></g>')
S["save"] = ('<path d="M0,-38 L0,8" fill="none" stroke-width="14" stroke-linecap="round"/>'
             '<path d="M-20,-10 L0,12 L20,-10" fill="none" stroke-width="14" stroke-linecap="round" '
             'stroke-linejoin="round"/>'
             '<path d="M-36,14 L-36,34 L36,34 L36,14" fill="none" stroke-width="10" stroke-linecap="round" '
             'stroke-linejoin="round"/>')
S["scene"] = ('<rect x="-40" y="-32" width="80" height="64" rx="10" stroke="none"/>')
S["check"] = ('<path d="M-30,2 L-8,24 L32,-22" fill="none" stroke-width="16" stroke-linecap="round" '
              'stroke-linejoin="round"/>')
S["heart"] = '<path d="%s" stroke-width="4" stroke-linejoin="round"/>' % HEART
S["plus"] = ('<path d="M0,-30 L0,30 M-30,0 L30,0" fill="none" stroke-width="16" stroke-linecap="round"/>')
S["family"] = ('<path d="M-38,-4 L0,-36 L38,-4" fill="none" stroke-width="10" stroke-linecap="round" '
                'stroke-linejoin="round"/><path d="M-28,-10 L28,-10 L28,36 L-28,36 Z" stroke-width="6" '
                'stroke-linejoin="round"/>')
S["moon"] = ('<path d="M6,-38 A38,38 0 1 0 38,10 A30,30 0 1 1 6,-38 Z" stroke-width="4" stroke-linejoin="round"/>'
             '<polygon points="%s" stroke="none"/><polygon points="%s" stroke="none"/>'
             % (star_points(-22, -24, 9, 4), star_points(-34, 6, 6, 3)))
S["plain"] = ('<rect x="-40" y="-32" width="80" height="64" rx="10" fill="none" stroke-width="9"/>'
              '<path d="M-20,6 L20,6" fill="none" stroke-width="8" stroke-linecap="round" opacity="0.6"/>')


def cutouts(name, colour):
    """Details drawn in the button's own colour on top of a white symbol."""
    base = PALETTE[colour][1]
    if name == "camera":
        return ('<circle cx="0" cy="6" r="19" fill="%s" stroke="none"/>'
                '<circle cx="0" cy="6" r="10" fill="#FFFFFF" stroke="none"/>'
                '<circle cx="27" cy="-12" r="5" fill="%s" stroke="none"/>' % (base, base))
    if name in ("gallery", "scene"):
        out = ('<path d="M-32,24 L-10,-2 L4,12 L14,2 L32,24 Z" fill="%s" stroke="none"/>'
               '<circle cx="18" cy="-14" r="8" fill="%s" stroke="none"/>' % (base, base))
        if name == "scene":
            out += ('<polygon points="%s" fill="#FFD43A" stroke="#FFFFFF" stroke-width="4"/>'
                    % star_points(-18, -12, 16, 7))
        return out
    if name == "delete":
        return ('<path d="M-10,-6 L-8,26 M0,-6 L0,26 M10,-6 L8,26" fill="none" stroke="%s" '
                'stroke-width="5" stroke-linecap="round"/>' % base)
    if name == "tv":
        return ('<path d="M-8,-6 L12,6 L-8,18 Z" fill="%s" stroke="%s" stroke-width="4" '
                'stroke-linejoin="round"/>' % (base, base))
    if name == "pencil":
        return ('<g transform="rotate(45)"><path d="M-4,35 L4,35 L0,42 Z" fill="%s" stroke="none"/>'
                '<rect x="-11" y="-40" width="22" height="10" rx="4" fill="#FF8FB1" stroke="none"/></g>'
                % PALETTE[colour][2])
    if name == "settings":
        return '<circle r="12" fill="%s" stroke="none"/>' % base
    if name == "family":
        return ('<g transform="translate(0 14) scale(0.42)"><path d="%s" fill="%s" stroke="none"/></g>'
                % (HEART, PALETTE["red"][1]))
    return ""


def round_button(colour, glyph, size=200, extra=""):
    r = size / 2.0 - 2
    cx = cy = size / 2.0
    cy_face = cy - r * 0.035
    inner = S[glyph] + cutouts(glyph, colour) + extra
    return candy_circle(cx, cy_face, r * 0.93, colour) + symbol(inner, cx, cy_face, size / 200.0 * 1.25)


def with_title(body, w, title, y, max_width, largest):
    size = fit_size(title, max_width, largest)
    return body + text(w / 2.0, y, size, title)


# ---------------------------------------------------------------------------------------------
# [SECTION] buttons

BUTTONS = [
    # name, colour, glyph, size, description
    ("btn_play", "green", "play", 260, "play (landing page, daily reward, next puzzle)"),
    ("btn_back", "orange", "back", 180, "back to the previous screen"),
    ("btn_close", "red", "close", 150, "close a pop-up"),
    ("btn_home", "blue", "home", 180, "home (mode menu)"),
    ("btn_replay", "purple", "replay", 200, "replay the level"),
    ("btn_next", "green", "next", 200, "next puzzle"),
    ("btn_settings", "grey", "settings", 180, "settings (grown-ups)"),
    ("btn_sound_on", "blue", "sound_on", 180, "sound effects on"),
    ("btn_sound_off", "grey", "sound_off", 180, "sound effects off"),
    ("btn_music_on", "purple", "music_on", 180, "music on"),
    ("btn_music_off", "grey", "music_off", 180, "music off"),
    ("btn_camera", "blue", "camera", 220, "take a photo / open the scene camera"),
    ("btn_gallery", "pink", "gallery", 220, "pick a photo from the gallery"),
    ("btn_delete", "red", "delete", 110, "delete a photo level (corner of its thumbnail)"),
    ("btn_language", "teal", "globe", 180, "choose the language"),
    ("btn_rate", "yellow", "star", 180, "rate the app (grown-ups)"),
    ("btn_more_apps", "navy", "more_apps", 180, "more apps of the maker (grown-ups)"),
    ("btn_share", "teal", "share", 180, "share the app (settings)"),
    ("btn_video", "navy", "tv", 180, "the maker's video channel (settings)"),
    ("btn_draw", "orange", "pencil", 200, "drawing game link"),
    ("btn_save", "green", "save", 200, "save the scene (scene builder)"),
    ("btn_scene", "orange", "scene", 220, "open the scene chooser"),
    ("btn_arrow_left", "orange", "chevron_left", 160, "previous / drawer arrow pointing left"),
    ("btn_arrow_right", "orange", "chevron_right", 160, "next / drawer arrow pointing right"),
    ("btn_check", "green", "check", 200, "yes / confirm"),
    ("btn_corner", "pink", "family", 180, "the parents' corner (settings)"),
    ("sign_dark", "navy", "moon", 180, "photo check: the photo is dark (it starts at fewer pieces)"),
    ("sign_plain", "grey", "plain", 180, "photo check: the photo is plain or mostly one colour (fewer pieces)"),
]

for name, colour, glyph, size, description in BUTTONS:
    add("Buttons", name, size, size, round_button(colour, glyph, size), description)

for colour in ("blue", "orange"):
    add("Buttons", "btn_round_%s" % colour, 160, 160, candy_circle(80, 77, 72, colour),
        "blank round button for a digit or short label (number pad of the grown-up gate)")

add("Buttons", "btn_hint_on", 200, 200,
    round_button("yellow", "bulb", 200, extra=S["bulb_rays"]), "hint shown (the faint picture is on)")
add("Buttons", "btn_hint_off", 200, 200, round_button("grey", "bulb", 200), "hint hidden")


def capture_button(enabled):
    colour = "red" if enabled else "grey"
    size = 220
    c = size / 2.0
    return ('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>' % (c, c + 6, 104, PALETTE["grey"][2])
            + '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#FFFFFF"/>' % (c, c, 104)
            + '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="none" stroke="%s" stroke-width="6"/>'
            % (c, c, 90, PALETTE["grey"][0])
            + candy_circle(c, c, 76, colour, rim=False))


add("Buttons", "btn_capture", 220, 220, capture_button(True), "camera shutter button, usable")
add("Buttons", "btn_capture_disabled", 220, 220, capture_button(False), "camera shutter button, not usable")


def pill(colour, w, h):
    return candy_rect(3, 3, w - 6, h - 6, (h - 6) / 2.0, colour)


for colour in ("green", "orange", "blue", "red", "purple"):
    add("Buttons", "btn_wide_%s" % colour, 380, 150, pill(colour, 380, 150),
        "blank wide button for a text label (yes, no, later, play, unlock …); 9-slice: 70 px ends")


def toggle(on):
    w, h = 220, 110
    track = "green" if on else "grey"
    knob_x = w - h / 2.0 if on else h / 2.0
    return (candy_rect(3, 3, w - 6, h - 6, (h - 6) / 2.0, track, lip=6)
            + '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" opacity="0.5"/>'
            % (knob_x, h / 2.0 + 2, h / 2.0 - 14, PALETTE[track][2])
            + '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#FFFFFF"/>' % (knob_x, h / 2.0 - 2, h / 2.0 - 14))


add("Buttons", "toggle_on", 220, 110, toggle(True), "switch on (music, sound)")
add("Buttons", "toggle_off", 220, 110, toggle(False), "switch off")


def checkbox(on):
    s = 110
    body = candy_rect(4, 4, s - 8, s - 8, 26, "green" if on else "grey")
    if on:
        body += symbol(S["check"], s / 2.0, s / 2.0 - 4, 0.85)
    else:
        body += ('<rect x="22" y="20" width="66" height="62" rx="16" fill="#FFFFFF" opacity="0.85"/>')
    return body


add("Buttons", "checkbox_on", 110, 110, checkbox(True), "ticked check box (age choice)")
add("Buttons", "checkbox_off", 110, 110, checkbox(False), "unticked check box")


def radio(on):
    s = 90
    c = s / 2.0
    body = ('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>' % (c, c + 3, 41, PALETTE["grey"][2])
            + '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#FFFFFF"/>' % (c, c, 41)
            + '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="none" stroke="%s" stroke-width="6"/>'
            % (c, c, 33, PALETTE["grey"][1]))
    if on:
        body += candy_circle(c, c, 22, "green", rim=False)
    return body


add("Buttons", "radio_on", 90, 90, radio(True), "chosen language mark")
add("Buttons", "radio_off", 90, 90, radio(False), "language not chosen")


def difficulty_background(selected):
    return candy_rect(4, 4, 192, 142, 40, "orange" if selected else "blue")


add("Buttons", "difficulty_selected", 200, 150, difficulty_background(True),
    "background of the chosen difficulty or size button")
add("Buttons", "difficulty_unselected", 200, 150, difficulty_background(False),
    "background of the other difficulty or size buttons")

# Grid size by difficulty index, as the puzzle generator cuts it: columns x rows.
DIFFICULTY_GRIDS = [(2, 3), (3, 3), (4, 4), (5, 5), (6, 6), (7, 7), (8, 8), (9, 9)]


def difficulty_label(cols, rows):
    """A small picture of the cut (cols x rows cells) above the count, on a transparent ground."""
    w, h = 200, 150
    grid_h = 64
    cell = grid_h / max(cols, rows)
    gw, gh = cell * cols, cell * rows
    x0, y0 = (w - gw) / 2.0, 14 + (grid_h - gh) / 2.0
    body = ('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="6" fill="#FFFFFF" stroke="%s" '
            'stroke-width="3"/>' % (x0, y0, gw, gh, OUTLINE))
    for c in range(1, cols):
        body += ('<path d="M%.1f,%.1f L%.1f,%.1f" stroke="%s" stroke-width="2"/>'
                 % (x0 + c * cell, y0, x0 + c * cell, y0 + gh, PALETTE["blue"][1]))
    for r in range(1, rows):
        body += ('<path d="M%.1f,%.1f L%.1f,%.1f" stroke="%s" stroke-width="2"/>'
                 % (x0, y0 + r * cell, x0 + gw, y0 + r * cell, PALETTE["blue"][1]))
    return body + text(w / 2.0, 128, 42, "%d×%d" % (cols, rows))


for index, (cols, rows) in enumerate(DIFFICULTY_GRIDS):
    add("Difficulty labels", "difficulty_%dx%d" % (cols, rows), 200, 150, difficulty_label(cols, rows),
        "label of difficulty %d (%d columns × %d rows = %d pieces), drawn over a difficulty background"
        % (index, cols, rows, cols * rows))


def tab(selected):
    w, h = 320, 130
    colour = "orange" if selected else "blue"
    light, base, dark = PALETTE[colour]
    return ('<path d="M4,%d L4,40 Q4,6 38,6 L%d,6 Q%d,6 %d,40 L%d,%d Z" fill="#FFFFFF"/>'
            % (h, w - 38, w - 4, w - 4, w - 4, h)
            + '<path d="M12,%d L12,42 Q12,14 40,14 L%d,14 Q%d,14 %d,42 L%d,%d Z" fill="url(#g_%s)"/>'
            % (h, w - 40, w - 12, w - 12, w - 12, h, colour)
            + '<rect x="40" y="22" width="%d" height="26" rx="13" fill="#FFFFFF" opacity="0.25"/>' % (w - 80))


add("Buttons", "tab_selected", 320, 130, tab(True), "tab of the open panel (scene chooser)")
add("Buttons", "tab_unselected", 320, 130, tab(False), "tab of the other panel")


# ---------------------------------------------------------------------------------------------
# [SECTION] small pictures and symbols


def coin(s=128):
    c = s / 2.0
    r = s / 2.0 - 3
    return ('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#B8740A"/>' % (c, c + 3, r - 1)
            + '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#FFC83A"/>' % (c, c, r - 2)
            + '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#FFE07A" stroke="#E29B12" stroke-width="%.1f"/>'
            % (c, c, r * 0.74, s * 0.035)
            + '<polygon points="%s" fill="#F2A81D"/>' % star_points(c, c + 2, r * 0.46, r * 0.2)
            + '<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#FFFFFF" opacity="0.45"/>'
            % (c - r * 0.3, c - r * 0.45, r * 0.3, r * 0.14))


add("Symbols", "coin", 128, 128, coin(), "coin (counter, flying coins, prices)")


def lock(s=128):
    return ('<path d="M38,60 L38,42 A26,26 0 0 1 90,42 L90,60" fill="none" stroke="#7A8594" stroke-width="14" '
            'stroke-linecap="round"/>'
            '<path d="M38,58 L38,42 A26,26 0 0 1 90,42 L90,58" fill="none" stroke="#C9D1DB" stroke-width="7" '
            'stroke-linecap="round"/>'
            + candy_rect(18, 52, 92, 72, 20, "yellow", rim=True, lip=7)
            + '<circle cx="64" cy="82" r="10" fill="%s"/>' % PALETTE["yellow"][2]
            + '<rect x="59" y="84" width="10" height="20" rx="5" fill="%s"/>' % PALETTE["yellow"][2])


add("Symbols", "lock", 128, 128, lock(), "padlock over a locked level or background")


def tick(s=128):
    return candy_circle(s / 2.0, s / 2.0 - 3, s / 2.0 - 6, "green") + symbol(S["check"], s / 2.0, s / 2.0 - 4, 0.95)


add("Symbols", "tick", 128, 128, tick(), "completed level mark")


def under_way(s=128):
    """An orange disc with a white jigsaw piece: a puzzle left half done."""
    piece = ('<path d="M-30,-18 L-8,-18 C-12,-26 -12,-40 2,-40 C16,-40 16,-26 12,-18 L30,-18 L30,0 '
             'C38,-4 50,-4 50,10 C50,24 38,24 30,20 L30,38 L-30,38 Z" stroke-width="5" stroke-linejoin="round"/>')
    return candy_circle(s / 2.0, s / 2.0 - 3, s / 2.0 - 6, "orange") + symbol(piece, s / 2.0 - 9, s / 2.0 - 3, 0.9)


add("Symbols", "under_way", 128, 128, under_way(), "half-done level mark (a board kept to go on with)")


def no_entry(s=128):
    """A red no-entry disc with a white bar: the sign of a refused tap, read without words."""
    bar_w, bar_h = s * 0.56, s * 0.17
    return (candy_circle(s / 2.0, s / 2.0 - 3, s / 2.0 - 6, "red")
            + '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="%s" opacity="0.35" '
              'filter="url(#soft)"/>' % ((s - bar_w) / 2, (s - bar_h) / 2, bar_w, bar_h, bar_h / 2, OUTLINE)
            + '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="#FFFFFF"/>'
            % ((s - bar_w) / 2, (s - bar_h) / 2 - 4, bar_w, bar_h, bar_h / 2))


add("Symbols", "no_entry", 128, 128, no_entry(), "refusal mark: shown over what a tap could not do")


def heart_sprite(fill_colour, shine=True):
    w, h = 120, 110
    return ('<g transform="translate(60 58) scale(1.18)">'
            '<path d="%s" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="10" stroke-linejoin="round"/>'
            '<path d="%s" fill="%s"/>' % (HEART, HEART, fill_colour)
            + ('<ellipse cx="-22" cy="-22" rx="11" ry="7" fill="#FFFFFF" opacity="0.5" transform="rotate(-30 -22 -22)"/>'
               if shine else "") + '</g>')


add("Symbols", "heart_red", 120, 110, heart_sprite("#F0453A"), "a life left (spot the difference)")
add("Symbols", "heart_black", 120, 110, heart_sprite("#3A3545", shine=False), "a life lost")


def bar_segment(filled):
    w, h = 140, 56
    if filled:
        return candy_rect(3, 3, w - 6, h - 6, (h - 6) / 2.0, "green", lip=6)
    return ('<rect x="3" y="3" width="%d" height="%d" rx="%.1f" fill="#FFFFFF"/>' % (w - 6, h - 6, (h - 6) / 2.0)
            + '<rect x="9" y="9" width="%d" height="%d" rx="%.1f" fill="#CBD3DE"/>'
            % (w - 18, h - 18, (h - 18) / 2.0)
            + '<rect x="9" y="9" width="%d" height="10" rx="5" fill="#9AA5B4" opacity="0.5"/>' % (w - 18))


add("Symbols", "progress_fill", 140, 56, bar_segment(True), "found-difference segment of the progress bar")
add("Symbols", "progress_background", 140, 56, bar_segment(False), "empty segment of the progress bar")

add("Symbols", "symbol_star", 128, 128, symbol(S["star"], 64, 64, 1.3, colour="#FFC83A", shadow=False)
    .replace('stroke="#FFC83A"', 'stroke="#FFFFFF"'), "star symbol (the fonts have no ★)")
add("Symbols", "symbol_heart", 128, 128,
    '<g transform="translate(64 62) scale(1.25)"><path d="%s" fill="#FF5DA8" stroke="#FFFFFF" '
    'stroke-width="8" stroke-linejoin="round"/></g>' % HEART, "heart symbol (the fonts have no ♥)")
add("Symbols", "symbol_check", 128, 128,
    '<g transform="translate(64 66) scale(1.3)"><path d="M-30,2 L-8,24 L32,-22" fill="none" stroke="#FFFFFF" '
    'stroke-width="26" stroke-linecap="round" stroke-linejoin="round"/>'
    '<path d="M-30,2 L-8,24 L32,-22" fill="none" stroke="#4CBB3A" stroke-width="14" stroke-linecap="round" '
    'stroke-linejoin="round"/></g>', "check-mark symbol (the fonts have no ✓)")


def plain_arrow(direction):
    d = S["arrow_right"] if direction == "right" else S["arrow_left"]
    return ('<g transform="translate(64 64) scale(1.25)" fill="none" stroke="#FFFFFF" stroke-width="10">%s</g>'
            % d.replace('stroke-width="16"', 'stroke-width="30"')
            + '<g transform="translate(64 64) scale(1.25)" fill="%s" stroke="%s">%s</g>'
            % (PALETTE["orange"][1], PALETTE["orange"][1], d))


add("Symbols", "arrow_left", 128, 128, plain_arrow("left"), "arrow pointing left (hints, sliders)")
add("Symbols", "arrow_right", 128, 128, plain_arrow("right"), "arrow pointing right")


def hand():
    """A white cartoon glove pointing up with its index finger; the thumb lies across the palm."""
    edge = OUTLINE
    parts = ('<rect x="50" y="10" width="40" height="110" rx="20"/>'          # index finger
             '<rect x="50" y="88" width="108" height="96" rx="30"/>'          # palm
             '<circle cx="106" cy="100" r="17"/><circle cx="131" cy="104" r="16"/>'
             '<circle cx="152" cy="112" r="14"/>')                            # curled fingers
    thumb = '<ellipse cx="74" cy="138" rx="36" ry="16" transform="rotate(-38 74 138)"/>'
    return ('<g fill="%s" opacity="0.25" transform="translate(0 6)">%s</g>' % (edge, parts)
            + '<g fill="%s" stroke="%s" stroke-width="14" stroke-linejoin="round">%s</g>' % (edge, edge, parts)
            + '<g fill="#FFFFFF">%s</g>' % parts
            + '<path d="M106,117 L106,128 M131,120 L131,130" stroke="%s" stroke-width="6" stroke-linecap="round"/>'
            % edge
            + '<g fill="#FFFFFF" stroke="%s" stroke-width="7">%s</g>' % (edge, thumb)
            + '<rect x="58" y="178" width="92" height="18" rx="9" fill="%s" stroke="%s" stroke-width="6"/>'
            % (PALETTE["blue"][1], edge))


add("Symbols", "hand", 200, 200, hand(), "pointing hand (shows where to tap or drag); the fingertip is at about (70, 4)")


def level_frame():
    w, h = 340, 316
    return ('<path fill-rule="evenodd" fill="%s" d="M4,26 Q4,4 26,4 L%d,4 Q%d,4 %d,26 L%d,%d Q%d,%d %d,%d '
            'L26,%d Q4,%d 4,%d Z M22,40 Q22,22 40,22 L%d,22 Q%d,22 %d,40 L%d,%d Q%d,%d %d,%d L40,%d Q22,%d 22,%d Z"/>'
            % (PALETTE["orange"][2], w - 26, w - 4, w - 4, w - 4, h - 26, w - 4, h - 4, w - 26, h - 4,
               h - 4, h - 4, h - 26, w - 40, w - 22, w - 22, w - 22, h - 40, w - 22, h - 22, w - 40, h - 22,
               h - 22, h - 22, h - 40)
            + '<path fill-rule="evenodd" fill="#FFFFFF" d="M4,24 Q4,2 26,2 L%d,2 Q%d,2 %d,24 L%d,%d Q%d,%d %d,%d '
              'L26,%d Q4,%d 4,%d Z M18,36 Q18,18 36,18 L%d,18 Q%d,18 %d,36 L%d,%d Q%d,%d %d,%d L36,%d Q18,%d 18,%d Z"/>'
            % (w - 26, w - 4, w - 4, w - 4, h - 30, w - 4, h - 8, w - 26, h - 8,
               h - 8, h - 8, h - 30, w - 36, w - 18, w - 18, w - 18, h - 40, w - 18, h - 22, w - 36, h - 22,
               h - 22, h - 22, h - 40))


add("Panels", "level_frame", 340, 316, level_frame(),
    "frame around a level thumbnail; the picture shows through its window (18 px border)")


def panel(colour_fill, border, w, h, radius, border_w):
    return ('<rect x="4" y="10" width="%d" height="%d" rx="%d" fill="%s" opacity="0.35"/>'
            % (w - 8, h - 14, radius, OUTLINE)
            + '<rect x="4" y="4" width="%d" height="%d" rx="%d" fill="%s"/>' % (w - 8, h - 14, radius, border)
            + '<rect x="%d" y="%d" width="%d" height="%d" rx="%d" fill="%s"/>'
            % (4 + border_w, 4 + border_w, w - 8 - 2 * border_w, h - 14 - 2 * border_w,
               radius - border_w, colour_fill))


add("Panels", "panel", 240, 240, panel("#FFF8EC", PALETTE["orange"][1], 240, 240, 60, 12),
    "pop-up background, 9-slice: 80 px corners")
add("Panels", "panel_blue", 240, 240, panel("#EEF8FF", PALETTE["blue"][1], 240, 240, 60, 12),
    "second pop-up background (grown-up gate, settings), 9-slice: 80 px corners")
add("Panels", "panel_light", 160, 160,
    '<rect x="2" y="2" width="156" height="156" rx="40" fill="#FFFFFF" opacity="0.82"/>',
    "light rounded card behind lists and counters, 9-slice: 50 px corners")
add("Panels", "panel_dim", 96, 96, '<rect x="0" y="0" width="96" height="96" rx="24" fill="#1A1230" opacity="0.55"/>',
    "dark see-through card (wait panel, behind pop-ups), 9-slice: 30 px corners")


def ribbon():
    w, h = 560, 150
    light, base, dark = PALETTE["pink"]
    return ('<path d="M6,52 L78,52 L78,128 L6,128 L34,90 Z" fill="%s"/>' % dark
            + '<path d="M%d,52 L%d,52 L%d,90 L%d,128 L%d,128 Z" fill="%s"/>' % (w - 78, w - 6, w - 34, w - 6, w - 78, dark)
            + candy_rect(50, 14, w - 100, 112, 36, "pink", lip=8))


add("Panels", "ribbon", 560, 150, ribbon(), "title ribbon at the top of a pop-up (text drawn over it)")


def counter_pill():
    w, h = 300, 100
    return ('<rect x="40" y="12" width="%d" height="76" rx="38" fill="#FFFFFF"/>' % (w - 52)
            + '<rect x="48" y="20" width="%d" height="60" rx="30" fill="#FFF1D0"/>' % (w - 68)
            + coin(100))


add("Panels", "coin_counter", 300, 100, counter_pill(), "coin counter background: a coin and a slot for the number")


def loading_spinner():
    s = 160
    out = ""
    colours = ["red", "orange", "yellow", "green", "teal", "blue", "purple", "pink"]
    for i, colour in enumerate(colours):
        a = math.radians(-90 + i * 45)
        r = 10 + i * 2.2
        out += candy_circle(80 + 56 * math.cos(a), 80 + 56 * math.sin(a), r, colour, rim=False)
    return out


add("Symbols", "loading", 160, 160, loading_spinner(), "wait animation: turn it about its centre")


def spot_circle(correct):
    s = 180
    colour = "#4CBB3A" if correct else "#F0453A"
    body = ('<circle cx="90" cy="90" r="76" fill="none" stroke="#FFFFFF" stroke-width="22"/>'
            '<circle cx="90" cy="90" r="76" fill="none" stroke="%s" stroke-width="12"/>' % colour)
    if not correct:
        body += ('<path d="M62,62 L118,118 M118,62 L62,118" stroke="#FFFFFF" stroke-width="22" stroke-linecap="round"/>'
                 '<path d="M62,62 L118,118 M118,62 L62,118" stroke="%s" stroke-width="12" stroke-linecap="round"/>'
                 % colour)
    return body


add("Symbols", "spot_found", 180, 180, spot_circle(True), "ring drawn round a found difference")
add("Symbols", "spot_miss", 180, 180, spot_circle(False), "mark of a tap that found nothing")


# ---------------------------------------------------------------------------------------------
# [SECTION] reward box, dinosaur piece, camera


def reward_box(lid_lift, lid_angle, open_glow):
    """The reward box; lid_lift in pixels and lid_angle in degrees open it step by step."""
    w, h = 400, 400
    body_colour, ribbon_colour = "purple", "yellow"
    out = ""
    if open_glow:
        out += ('<ellipse cx="200" cy="190" rx="%d" ry="%d" fill="#FFF6B0" opacity="0.8" filter="url(#glow)"/>'
                % (110 + 40 * open_glow, 60 + 30 * open_glow))
        for i in range(7):
            a = math.radians(-160 + i * 23.3)
            x1, y1 = 200 + 70 * math.cos(a), 200 + 50 * math.sin(a)
            x2, y2 = 200 + (150 + 20 * open_glow) * math.cos(a), 190 + (150 + 20 * open_glow) * math.sin(a)
            out += ('<path d="M%.1f,%.1f L%.1f,%.1f" stroke="#FFE45C" stroke-width="12" stroke-linecap="round" '
                    'opacity="%.2f"/>' % (x1, y1, x2, y2, 0.5 + 0.4 * open_glow))
    # box body
    out += '<ellipse cx="200" cy="378" rx="150" ry="16" fill="%s" opacity="0.25"/>' % OUTLINE
    out += candy_rect(70, 200, 260, 180, 26, body_colour, lip=12)
    out += '<rect x="178" y="208" width="44" height="160" fill="url(#g_%s)"/>' % ribbon_colour
    out += '<rect x="178" y="208" width="44" height="160" fill="#FFFFFF" opacity="0.15"/>'
    # lid
    lid = (candy_rect(50, 150, 300, 70, 22, body_colour, lip=10)
           + '<rect x="176" y="156" width="48" height="56" fill="url(#g_%s)"/>' % ribbon_colour)
    bow = ('<path d="M200,150 C170,100 120,110 140,140 C150,156 180,152 200,150 Z" fill="url(#g_%s)" '
           'stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
           '<path d="M200,150 C230,100 280,110 260,140 C250,156 220,152 200,150 Z" fill="url(#g_%s)" '
           'stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
           '<circle cx="200" cy="148" r="14" fill="%s"/>'
           % (ribbon_colour, PALETTE[ribbon_colour][2], ribbon_colour, PALETTE[ribbon_colour][2],
              PALETTE[ribbon_colour][1]))
    out += ('<g transform="translate(0 %.1f) rotate(%.1f 50 220)">%s%s</g>' % (-lid_lift, -lid_angle, lid, bow))
    # drawn at 0.8 about the bottom centre so that the open lid stays inside the picture
    return '<g transform="translate(40 78) scale(0.8)">%s</g>' % out


add("Reward box", "box_closed", 400, 400, reward_box(0, 0, 0), "reward box, closed")


def exit_door():
    """An open door with a green arrow going out through it: the quit question's picture."""
    light, base, dark = PALETTE["green"]
    arrow = "M96,146 L196,146 L196,108 L272,172 L196,236 L196,198 L96,198 Z"
    return (candy_rect(60, 20, 156, 264, 24, "brown", lip=8)
            + '<rect x="76" y="36" width="124" height="232" rx="14" fill="#FFF4C2"/>'
            + '<path d="M76,232 C110,212 160,214 200,230 L200,254 Q200,268 186,268 L90,268 Q76,268 76,254 Z" '
              'fill="%s"/>' % light
            + '<circle cx="168" cy="80" r="18" fill="#FFD34D"/>'
            + '<path d="M76,36 L28,60 L28,276 L76,268 Z" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="10" '
              'stroke-linejoin="round"/>'
            + '<path d="M76,36 L28,60 L28,276 L76,268 Z" fill="url(#g_orange)"/>'
            + '<circle cx="40" cy="170" r="8" fill="#FFE45C" stroke="%s" stroke-width="3"/>' % PALETTE["orange"][2]
            + '<path d="%s" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="16" stroke-linejoin="round"/>' % arrow
            + '<path d="%s" fill="%s" transform="translate(0 7)" stroke="%s" stroke-width="4" '
              'stroke-linejoin="round"/>' % (arrow, dark, dark)
            + '<path d="%s" fill="url(#g_green)" stroke="%s" stroke-width="2" stroke-linejoin="round"/>' % (arrow, base)
            + '<path d="M104,152 L188,152" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round" opacity="0.35"/>')


add("Symbols", "exit_door", 300, 300, exit_door(), "an open door with an arrow going out: leaving the app")
add("Reward box", "box_opening_1", 400, 400, reward_box(20, 8, 0.3), "reward box opening, frame 1 (lid lifts)")
add("Reward box", "box_opening_2", 400, 400, reward_box(40, 18, 0.65), "reward box opening, frame 2")
add("Reward box", "box_open", 400, 400, reward_box(50, 30, 1.0), "reward box, open, with light coming out")


def dino_piece():
    """A jigsaw piece that has grown dinosaur legs, a tail and a friendly face."""
    light, base, dark = PALETTE["green"]
    piece = ("M60,70 L104,70 C104,50 96,44 96,34 C96,16 112,8 126,8 C140,8 156,16 156,34 C156,44 148,50 148,70 "
             "L196,70 L196,112 C212,112 220,104 228,104 C244,104 252,118 252,132 C252,146 244,160 228,160 "
             "C220,160 212,152 196,152 L196,196 L60,196 L60,152 C76,152 82,144 82,132 C82,120 76,112 60,112 Z")
    legs = "".join('<rect x="%d" y="186" width="30" height="46" rx="13" fill="%s" stroke="#FFFFFF" stroke-width="6"/>'
                   % (x, base) for x in (74, 160))
    tail = ('<path d="M66,150 C40,160 22,176 8,206 C30,196 52,186 72,178 Z" fill="%s" stroke="#FFFFFF" '
            'stroke-width="6" stroke-linejoin="round"/>' % base)
    spikes = "".join('<path d="M%d,72 L%d,54 L%d,72 Z" fill="%s" stroke="#FFFFFF" stroke-width="4" '
                     'stroke-linejoin="round"/>' % (x, x + 9, x + 18, PALETTE["orange"][1]) for x in (64, 160, 178))
    return ('<g transform="translate(0 6)">' + tail + legs + spikes
            + '<path d="%s" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="12" stroke-linejoin="round"/>' % piece
            + '<path d="%s" fill="url(#g_green)"/>' % piece
            + '<ellipse cx="120" cy="96" rx="46" ry="14" fill="#FFFFFF" opacity="0.25"/>'
            + '<circle cx="110" cy="118" r="13" fill="#FFFFFF"/><circle cx="114" cy="120" r="7" fill="%s"/>' % OUTLINE
            + '<circle cx="152" cy="118" r="13" fill="#FFFFFF"/><circle cx="156" cy="120" r="7" fill="%s"/>' % OUTLINE
            + '<path d="M112,152 Q132,170 152,152" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>'
            % OUTLINE
            + '<circle cx="96" cy="146" r="8" fill="#FF8FB1" opacity="0.7"/>'
            + '<circle cx="168" cy="146" r="8" fill="#FF8FB1" opacity="0.7"/></g>')


add("Reward box", "dino_piece", 260, 260, dino_piece(), "the dinosaur piece that flies out of the reward box")


def camera_frame():
    w, h = 650, 600
    arm = 90
    out = '<rect x="6" y="6" width="%d" height="%d" rx="30" fill="none" stroke="#FFFFFF" stroke-width="4" ' \
          'stroke-dasharray="18 14" opacity="0.9"/>' % (w - 12, h - 12)
    corners = [(14, 14, 1, 1), (w - 14, 14, -1, 1), (14, h - 14, 1, -1), (w - 14, h - 14, -1, -1)]
    for x, y, dx, dy in corners:
        d = "M%d,%d L%d,%d Q%d,%d %d,%d L%d,%d" % (x, y + dy * arm, x, y + dy * 24, x, y, x + dx * 24, y,
                                                  x + dx * arm, y)
        out += '<path d="%s" fill="none" stroke="%s" stroke-width="24" stroke-linecap="round" opacity="0.35"/>' \
               % (d, OUTLINE)
        out += '<path d="%s" fill="none" stroke="#FFFFFF" stroke-width="16" stroke-linecap="round"/>' % d
    out += ('<path d="M%d,%d L%d,%d M%d,%d L%d,%d" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" '
            'opacity="0.8"/>' % (w / 2 - 24, h / 2, w / 2 + 24, h / 2, w / 2, h / 2 - 24, w / 2, h / 2 + 24))
    return out


add("Camera", "camera_frame", 650, 600, camera_frame(),
    "frame of the scene camera (650 × 600, the stored picture size); the inside is see-through")
add("Camera", "camera_flash", 512, 512, '<circle cx="256" cy="256" r="256" fill="url(#flash)"/>',
    "camera flash: white glow, fade it out over the scene")


# ---------------------------------------------------------------------------------------------
# [SECTION] the maker's other apps (made up for the landing page)


def app_icon(colour, picture):
    return candy_rect(6, 6, 208, 208, 48, colour, lip=10) + picture


MORE_APPS = [
    ("moreapps_bubblebop_band", "Bubblebop Band", "blue",
     "".join('<circle cx="%d" cy="%d" r="%d" fill="#FFFFFF" opacity="0.85"/>' % c
             for c in ((70, 140, 34), (140, 90, 28), (150, 150, 18), (92, 70, 14)))
     + '<g transform="translate(70 140) scale(0.42)" fill="%s" stroke="%s">%s</g>'
     % (PALETTE["blue"][2], PALETTE["blue"][2], NOTE)
     + '<g transform="translate(140 90) scale(0.34)" fill="%s" stroke="%s">%s</g>'
     % (PALETTE["pink"][1], PALETTE["pink"][1], NOTE)),
    ("moreapps_petal_patch", "Petal Patch", "green",
     '<path d="M110,120 L110,180" stroke="#2E7D22" stroke-width="12" stroke-linecap="round"/>'
     + '<ellipse cx="86" cy="166" rx="22" ry="10" fill="#2E7D22" transform="rotate(-30 86 166)"/>'
     + "".join('<circle cx="%.1f" cy="%.1f" r="26" fill="#FF8FB1" stroke="#FFFFFF" stroke-width="5"/>'
               % (110 + 30 * math.cos(math.radians(a)), 92 + 30 * math.sin(math.radians(a)))
               for a in range(0, 360, 72))
     + '<circle cx="110" cy="92" r="20" fill="#FFC83A" stroke="#FFFFFF" stroke-width="5"/>'),
    ("moreapps_zoomy_letters", "Zoomy Letters", "purple",
     '<g transform="rotate(35 110 110)">'
     '<path d="M110,30 C136,52 144,90 138,130 L82,130 C76,90 84,52 110,30 Z" fill="#FFFFFF"/>'
     '<circle cx="110" cy="80" r="15" fill="#7FD3FF" stroke="%s" stroke-width="5"/>'
     '<path d="M82,112 L62,142 L84,138 Z M138,112 L158,142 L136,138 Z" fill="#F0453A"/>'
     '<path d="M94,134 L110,172 L126,134 Z" fill="#FFC83A"/></g>' % PALETTE["purple"][2]
     + text(62, 184, 46, "A", fill="#FFFFFF", outline=PALETTE["purple"][2])
     + text(170, 70, 40, "b", fill="#FFE45C", outline=PALETTE["purple"][2])),
    ("moreapps_puddle_pals", "Puddle Pals", "teal",
     '<ellipse cx="110" cy="170" rx="78" ry="18" fill="#FFFFFF" opacity="0.45"/>'
     '<path d="M52,130 C52,168 170,176 172,128 C150,138 126,120 120,112 C104,120 70,128 52,130 Z" fill="#FFD43A"/>'
     '<circle cx="128" cy="88" r="30" fill="#FFD43A"/>'
     '<path d="M154,86 L182,92 L156,102 Z" fill="#FF8A1F"/>'
     '<circle cx="136" cy="80" r="6" fill="%s"/>' % OUTLINE
     + '<path d="M80,132 C96,150 120,148 132,136" fill="none" stroke="#E8A800" stroke-width="6" '
       'stroke-linecap="round"/>'),
]

for name, title, colour, picture in MORE_APPS:
    add("More apps", name, 220, 220, app_icon(colour, picture), 'icon of the made-up app "%s"' % title)


# ---------------------------------------------------------------------------------------------
# [SECTION] mode icons: a tile with a picture and a ribbon, with and without the English title

W_TILE, H_TILE = 320, 360


def stars(points, colour="#FFE45C"):
    return "".join('<polygon points="%s" fill="%s"/>' % (star_points(x, y, r, r * 0.45), colour)
                   for x, y, r in points)


def emblem_fantasy():
    wall, roof, dark = "#FFFFFF", "#FF5DA8", "#C9B6F2"
    out = stars([(62, 64, 14), (262, 54, 11), (238, 120, 8)])
    out += '<rect x="90" y="120" width="140" height="110" fill="%s"/>' % wall
    for x in (70, 210):
        out += '<rect x="%d" y="96" width="40" height="134" fill="%s"/>' % (x, wall)
        out += '<path d="M%d,100 L%d,52 L%d,100 Z" fill="%s"/>' % (x - 8, x + 20, x + 48, roof)
    out += '<rect x="136" y="80" width="48" height="60" fill="%s"/>' % wall
    out += '<path d="M128,84 L160,30 L192,84 Z" fill="%s"/>' % roof
    out += '<path d="M160,30 L160,12 L184,20 L160,26" fill="#FFE45C" stroke="#FFE45C" stroke-width="2"/>'
    for x in (90, 112, 134, 156, 178, 200):
        out += '<rect x="%d" y="112" width="14" height="12" fill="%s"/>' % (x, wall)
    out += '<path d="M138,230 L138,186 A22,22 0 0 1 182,186 L182,230 Z" fill="%s"/>' % dark
    out += '<circle cx="90" cy="130" r="9" fill="%s"/><circle cx="230" cy="130" r="9" fill="%s"/>' % (dark, dark)
    out += '<circle cx="160" cy="108" r="9" fill="%s"/>' % dark
    return out


def emblem_underwater():
    out = "".join('<circle cx="%d" cy="%d" r="%d" fill="none" stroke="#FFFFFF" stroke-width="5" opacity="0.8"/>'
                  % c for c in ((248, 60, 16), (270, 100, 10), (232, 104, 7)))
    out += ('<path d="M40,246 C28,222 52,204 40,178 M62,246 C74,226 54,210 66,190" fill="none" stroke="#1FC3A8" '
            'stroke-width="12" stroke-linecap="round"/>')
    out += ('<path d="M70,140 C100,80 200,80 228,140 C200,200 100,200 70,140 Z" fill="#FF8A1F" '
            'stroke="#FFFFFF" stroke-width="6"/>')
    out += '<path d="M72,140 L30,104 L38,140 L30,176 Z" fill="#FFC83A" stroke="#FFFFFF" stroke-width="6" ' \
           'stroke-linejoin="round"/>'
    out += '<path d="M140,96 C150,70 180,70 190,98 Z" fill="#FFC83A"/>'
    out += '<path d="M120,100 C110,140 110,150 122,182" fill="none" stroke="#FFFFFF" stroke-width="10"/>'
    out += '<circle cx="196" cy="128" r="14" fill="#FFFFFF"/><circle cx="200" cy="130" r="7" fill="%s"/>' % OUTLINE
    out += '<path d="M206,156 Q214,160 220,152" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>' \
           % OUTLINE
    return out


def emblem_kids():
    out = ""
    blocks = [(64, 150, "#F0453A", "A"), (166, 150, "#4CBB3A", "B"), (115, 62, "#2E9BEA", "C")]
    for x, y, colour, letter in blocks:
        out += '<rect x="%d" y="%d" width="92" height="88" rx="14" fill="#FFFFFF"/>' % (x, y)
        out += '<rect x="%d" y="%d" width="78" height="74" rx="10" fill="%s"/>' % (x + 7, y + 7, colour)
        out += text(x + 46, y + 70, 62, letter, fill="#FFFFFF", outline=OUTLINE, outline_width=6)
    return out


def emblem_animals():
    mane = "#C2560A"
    out = "".join('<circle cx="%.1f" cy="%.1f" r="30" fill="%s"/>'
                  % (160 + 74 * math.cos(math.radians(a)), 140 + 74 * math.sin(math.radians(a)), mane)
                  for a in range(0, 360, 30))
    out += '<circle cx="160" cy="140" r="80" fill="%s"/>' % mane
    out += '<circle cx="160" cy="146" r="64" fill="#FFC83A"/>'
    out += '<circle cx="110" cy="92" r="16" fill="#FFC83A"/><circle cx="210" cy="92" r="16" fill="#FFC83A"/>'
    out += '<circle cx="136" cy="132" r="9" fill="%s"/><circle cx="184" cy="132" r="9" fill="%s"/>' % (OUTLINE, OUTLINE)
    out += '<ellipse cx="160" cy="170" rx="30" ry="22" fill="#FFF1D0"/>'
    out += '<path d="M148,158 L172,158 L160,172 Z" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' \
           % (OUTLINE, OUTLINE)
    out += '<path d="M146,182 Q160,192 174,182" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>' \
           % OUTLINE
    return out


def emblem_winter():
    out = "".join('<circle cx="%d" cy="%d" r="%d" fill="#FFFFFF" opacity="0.9"/>' % c
                  for c in ((50, 50, 6), (270, 70, 7), (240, 30, 5), (40, 130, 5), (286, 150, 5)))
    out += '<circle cx="160" cy="178" r="62" fill="#FFFFFF" stroke="#BFE6FF" stroke-width="5"/>'
    out += '<circle cx="160" cy="92" r="44" fill="#FFFFFF" stroke="#BFE6FF" stroke-width="5"/>'
    out += '<rect x="118" y="128" width="84" height="18" rx="9" fill="#F0453A"/>'
    out += '<rect x="176" y="134" width="18" height="46" rx="8" fill="#F0453A"/>'
    out += '<rect x="122" y="38" width="76" height="14" rx="6" fill="%s"/>' % PALETTE["navy"][2]
    out += '<rect x="134" y="6" width="52" height="40" rx="8" fill="%s"/>' % PALETTE["navy"][2]
    out += '<circle cx="146" cy="86" r="7" fill="%s"/><circle cx="174" cy="86" r="7" fill="%s"/>' % (OUTLINE, OUTLINE)
    out += '<path d="M158,98 L190,106 L158,110 Z" fill="#FF8A1F"/>'
    out += ''.join('<circle cx="160" cy="%d" r="7" fill="%s"/>' % (y, OUTLINE) for y in (168, 196))
    return out


def emblem_coloring():
    out = ('<path d="M160,38 C236,38 290,88 284,148 C280,186 240,182 222,178 C196,172 188,200 200,220 '
           'C212,244 180,252 156,250 C86,246 36,200 36,144 C36,84 92,38 160,38 Z" fill="#FFF1D0" '
           'stroke="#FFFFFF" stroke-width="6"/>')
    for (x, y, colour) in ((92, 110, "#F0453A"), (138, 76, "#FFC83A"), (196, 78, "#4CBB3A"),
                           (238, 116, "#2E9BEA"), (96, 176, "#9B5DE5")):
        out += '<circle cx="%d" cy="%d" r="22" fill="%s"/>' % (x, y, colour)
    out += '<circle cx="166" cy="200" r="18" fill="#E8D4B0"/>'
    out += ('<g transform="rotate(-40 230 200)"><rect x="222" y="120" width="18" height="96" rx="8" fill="#B87A45"/>'
            '<path d="M222,120 L240,120 L236,96 C234,86 228,86 226,96 Z" fill="#FF5DA8"/></g>')
    return out


def crescent(cx, cy, r, icx, icy, ir):
    """The part of circle (cx, cy, r) outside circle (icx, icy, ir), as a path of two arcs."""
    dx, dy = icx - cx, icy - cy
    d = math.hypot(dx, dy)
    a = (r * r - ir * ir + d * d) / (2 * d)
    h = math.sqrt(r * r - a * a)
    mx, my = cx + a * dx / d, cy + a * dy / d
    p1 = (mx + h * dy / d, my - h * dx / d)
    p2 = (mx - h * dy / d, my + h * dx / d)
    return ("M%.2f,%.2f A%.2f,%.2f 0 1 0 %.2f,%.2f A%.2f,%.2f 0 0 1 %.2f,%.2f Z"
            % (p1[0], p1[1], r, r, p2[0], p2[1], ir, ir, p1[0], p1[1]))


def emblem_halloween():
    out = '<path d="%s" fill="#FFF6B0"/>' % crescent(250, 60, 34, 264, 50, 30)
    out += '<path d="M154,72 C150,56 156,44 170,36" fill="none" stroke="#4CBB3A" stroke-width="12" stroke-linecap="round"/>'
    out += '<path d="M168,60 C190,40 214,48 216,58 C200,66 184,66 168,60 Z" fill="#4CBB3A"/>'
    for cx, rx in ((112, 62), (208, 62), (160, 64)):
        out += '<ellipse cx="%d" cy="156" rx="%d" ry="88" fill="#FF8A1F" stroke="#C2560A" stroke-width="5"/>' % (cx, rx)
    out += '<path d="M112,128 L136,112 L140,140 Z M208,128 L184,112 L180,140 Z" fill="#7A2E00"/>'
    out += '<path d="M108,176 Q160,230 212,176 Q160,200 108,176 Z" fill="#7A2E00"/>'
    out += '<circle cx="118" cy="166" r="10" fill="#FF8FB1" opacity="0.7"/>' \
           '<circle cx="202" cy="166" r="10" fill="#FF8FB1" opacity="0.7"/>'
    return out


def emblem_vehicles():
    out = '<path d="M30,220 L290,220" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round" opacity="0.6"/>'
    out += ('<path d="M40,180 L40,146 C40,136 48,130 58,128 L96,122 L130,80 C136,74 142,72 150,72 L214,72 '
            'C224,72 232,78 238,86 L262,122 L274,126 C284,130 290,138 290,148 L290,180 Z" fill="#F0453A" '
            'stroke="#FFFFFF" stroke-width="6" stroke-linejoin="round"/>')
    out += '<path d="M112,122 L140,88 L176,88 L176,122 Z M190,88 L218,88 L240,122 L190,122 Z" fill="#BFE6FF"/>'
    for x in (96, 234):
        out += '<circle cx="%d" cy="186" r="32" fill="%s" stroke="#FFFFFF" stroke-width="6"/>' % (x, OUTLINE)
        out += '<circle cx="%d" cy="186" r="13" fill="#D9DEE6"/>' % x
    out += '<rect x="270" y="138" width="18" height="14" rx="5" fill="#FFE45C"/>'
    return out


def emblem_space():
    out = stars([(48, 48, 12), (270, 40, 9), (280, 190, 12), (60, 210, 8), (200, 30, 6)], "#FFFFFF")
    out += '<circle cx="240" cy="200" r="38" fill="#FF8FB1"/>'
    out += '<ellipse cx="240" cy="200" rx="62" ry="14" fill="none" stroke="#FFE45C" stroke-width="8" ' \
           'transform="rotate(-18 240 200)"/>'
    out += '<g transform="rotate(30 150 130)">'
    out += ('<path d="M150,22 C186,54 196,110 188,170 L112,170 C104,110 114,54 150,22 Z" fill="#FFFFFF" '
            'stroke="#D9DEE6" stroke-width="4"/>')
    out += '<circle cx="150" cy="92" r="20" fill="#7FD3FF" stroke="%s" stroke-width="7"/>' % PALETTE["navy"][2]
    out += '<path d="M114,138 L84,186 L116,178 Z M186,138 L216,186 L184,178 Z" fill="#F0453A"/>'
    out += '<path d="M124,170 L150,226 L176,170 Z" fill="#FFC83A"/><path d="M136,170 L150,204 L164,170 Z" fill="#FF8A1F"/>'
    out += '</g>'
    return out


def emblem_cute():
    out = ""
    for x, rot in ((118, -10), (202, 10)):
        out += ('<ellipse cx="%d" cy="76" rx="26" ry="66" fill="#FFFFFF" transform="rotate(%d %d 120)"/>'
                '<ellipse cx="%d" cy="82" rx="12" ry="46" fill="#FFB3DA" transform="rotate(%d %d 120)"/>'
                % (x, rot, x, x, rot, x))
    out += '<ellipse cx="160" cy="170" rx="92" ry="78" fill="#FFFFFF"/>'
    out += '<circle cx="126" cy="160" r="12" fill="%s"/><circle cx="194" cy="160" r="12" fill="%s"/>' % (OUTLINE, OUTLINE)
    out += '<circle cx="130" cy="156" r="4" fill="#FFFFFF"/><circle cx="198" cy="156" r="4" fill="#FFFFFF"/>'
    out += '<ellipse cx="160" cy="184" rx="12" ry="8" fill="#FF5DA8"/>'
    out += '<path d="M146,198 Q160,210 174,198" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>' \
           % OUTLINE
    out += '<circle cx="108" cy="194" r="14" fill="#FFB3DA"/><circle cx="212" cy="194" r="14" fill="#FFB3DA"/>'
    return out


def emblem_love():
    out = ('<g transform="translate(160 142) scale(2.3)"><path d="%s" fill="#FFFFFF"/></g>'
           '<g transform="translate(160 142) scale(2.0)"><path d="%s" fill="#F0453A"/></g>' % (HEART, HEART))
    out += '<ellipse cx="118" cy="94" rx="22" ry="13" fill="#FFFFFF" opacity="0.5" transform="rotate(-30 118 94)"/>'
    for x, y, s in ((52, 60, 0.5), (266, 84, 0.42), (268, 212, 0.36)):
        out += '<g transform="translate(%d %d) scale(%.2f)"><path d="%s" fill="#FFB3DA"/></g>' % (x, y, s, HEART)
    return out


def emblem_dino():
    body = ("M40,200 C40,150 80,120 130,120 C150,120 166,112 176,96 C186,80 184,56 196,42 C208,28 236,28 248,40 "
            "C262,54 256,74 240,78 C224,82 214,88 212,110 C208,150 232,176 280,196 C240,214 200,212 180,206 "
            "L180,232 L150,232 L150,210 L110,210 L110,232 L80,232 L80,206 C60,206 44,208 40,200 Z")
    out = '<path d="%s" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="14" stroke-linejoin="round"/>' % body
    out += '<path d="%s" fill="#4CBB3A"/>' % body
    out += "".join('<circle cx="%d" cy="%d" r="%d" fill="#9BE564"/>' % c for c in ((100, 160, 14), (140, 150, 10), (124, 184, 9)))
    out += '<circle cx="230" cy="50" r="7" fill="%s"/>' % OUTLINE
    out += '<path d="M228,68 Q240,72 250,64" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % OUTLINE
    out += "".join('<path d="M%d,%d l10,-18 l10,18 Z" fill="#FF8A1F"/>' % (x, y)
                   for x, y in ((96, 124), (120, 120), (146, 118)))
    return out


def emblem_photos():
    out = ('<g transform="rotate(-8 160 140)"><rect x="60" y="50" width="170" height="150" rx="12" fill="#FFFFFF"/>'
           '<rect x="74" y="64" width="142" height="104" rx="6" fill="#7FD3FF"/>'
           '<path d="M74,168 L120,118 L150,144 L170,128 L216,168 Z" fill="#4CBB3A"/>'
           '<circle cx="190" cy="90" r="13" fill="#FFE45C"/></g>')
    out += ('<rect x="150" y="130" width="126" height="92" rx="18" fill="%s" stroke="#FFFFFF" stroke-width="6"/>'
            '<rect x="180" y="116" width="40" height="20" rx="6" fill="%s"/>'
            '<circle cx="213" cy="176" r="28" fill="#FFFFFF"/><circle cx="213" cy="176" r="16" fill="%s"/>'
            % (PALETTE["navy"][2], PALETTE["navy"][2], PALETTE["blue"][1]))
    return out


def emblem_daily():
    out = stars([(52, 56, 14), (270, 48, 12), (276, 150, 9)], "#FFFFFF")
    out += '<rect x="74" y="112" width="172" height="118" rx="14" fill="#9B5DE5" stroke="#FFFFFF" stroke-width="6"/>'
    out += '<rect x="60" y="88" width="200" height="42" rx="12" fill="#B883F0" stroke="#FFFFFF" stroke-width="6"/>'
    out += '<rect x="146" y="88" width="28" height="142" fill="#FFE45C"/>'
    out += ('<path d="M160,88 C134,40 92,52 106,78 C114,92 140,90 160,88 Z M160,88 C186,40 228,52 214,78 '
            'C206,92 180,90 160,88 Z" fill="#FFE45C" stroke="#FFFFFF" stroke-width="5" stroke-linejoin="round"/>')
    return out


def emblem_difference():
    out = ""
    for x, dot in ((36, True), (168, False)):
        out += '<rect x="%d" y="58" width="116" height="120" rx="14" fill="#FFFFFF"/>' % x
        out += '<rect x="%d" y="68" width="96" height="100" rx="8" fill="#BFE6FF"/>' % (x + 10)
        out += '<path d="M%d,168 L%d,130 L%d,150 L%d,124 L%d,168 Z" fill="#4CBB3A"/>' % (x + 10, x + 40, x + 60, x + 80, x + 106)
        out += '<circle cx="%d" cy="96" r="14" fill="%s"/>' % (x + 34, "#FFC83A" if dot else "#FF5DA8")
    out += ('<circle cx="220" cy="156" r="44" fill="#FFFFFF" opacity="0.45" stroke="#FFFFFF" stroke-width="14"/>'
            '<path d="M252,188 L286,222" stroke="#FFFFFF" stroke-width="26" stroke-linecap="round"/>'
            '<path d="M252,188 L286,222" stroke="#B87A45" stroke-width="14" stroke-linecap="round"/>')
    return out


def emblem_builder():
    out = '<path d="M20,230 C80,200 240,200 300,230 L300,240 L20,240 Z" fill="#4CBB3A"/>'
    out += '<rect x="70" y="120" width="110" height="100" rx="6" fill="#FFFFFF"/>'
    out += '<path d="M56,126 L125,62 L194,126 Z" fill="#F0453A" stroke="#FFFFFF" stroke-width="6" stroke-linejoin="round"/>'
    out += '<rect x="110" y="164" width="32" height="56" rx="6" fill="#B87A45"/>'
    out += '<rect x="82" y="140" width="24" height="22" rx="4" fill="#7FD3FF"/><rect x="148" y="140" width="24" height="22" rx="4" fill="#7FD3FF"/>'
    out += '<rect x="228" y="150" width="18" height="70" rx="6" fill="#B87A45"/>'
    out += '<circle cx="237" cy="126" r="40" fill="#2E7D22" stroke="#FFFFFF" stroke-width="6"/>'
    out += '<polygon points="%s" fill="#FFE45C" stroke="#FFFFFF" stroke-width="5" stroke-linejoin="round"/>' \
           % star_points(252, 52, 30, 13, rotation=-80)
    return out


MODES = [
    # file name, English title, tile colour, picture
    ("fantasy", "Fantasy", "purple", emblem_fantasy),
    ("underwater", "Underwater", "blue", emblem_underwater),
    ("kids", "Kids", "yellow", emblem_kids),
    ("animals", "Animals", "green", emblem_animals),
    ("winter", "Winter", "teal", emblem_winter),
    ("coloring", "Coloring", "pink", emblem_coloring),
    ("halloween", "Halloween", "navy", emblem_halloween),
    ("vehicles", "Vehicles", "orange", emblem_vehicles),
    ("space", "Space", "navy", emblem_space),
    ("cute", "Cute", "pink", emblem_cute),
    ("love", "Love", "red", emblem_love),
    ("dino", "Dino", "teal", emblem_dino),
    ("photos", "Photos", "blue", emblem_photos),
    ("daily", "Daily Reward", "orange", emblem_daily),
    ("difference", "Differences", "teal", emblem_difference),
    ("builder", "Scene Builder", "yellow", emblem_builder),
]
RIBBON_COLOUR = "pink"


def mode_tile(colour, picture, title):
    out = candy_rect(6, 6, W_TILE - 12, 300, 56, colour, lip=12)
    out += '<g transform="translate(0 8)">%s</g>' % picture()
    # the ribbon for the title; left empty where the game writes the title in another language
    out += candy_rect(14, 266, W_TILE - 28, 90, 40, RIBBON_COLOUR if colour != "pink" else "purple", lip=8)
    if title:
        size = fit_size(title, W_TILE - 70, 44)
        out += text(W_TILE / 2.0, 322 + (44 - size) * 0.2, size, title)
    return out


for file_name, title, colour, picture in MODES:
    add("Mode icons", "mode_%s_title" % file_name, W_TILE, H_TILE, mode_tile(colour, picture, title),
        'mode icon with its English title "%s"' % title)
    add("Mode icons", "mode_%s" % file_name, W_TILE, H_TILE, mode_tile(colour, picture, None),
        "the same icon without title (the ribbon carries the translated title)")


# ---------------------------------------------------------------------------------------------
# [SECTION] rendering, README and contact sheet


def render_one(out_dir, entry):
    name, w, h, draw, _, _ = entry
    svg = document(w, h, draw())
    path = os.path.join(out_dir, name + ".png")
    png = subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-f", "png"],
                         input=svg.encode(), capture_output=True, check=True).stdout
    with open(path, "wb") as f:
        f.write(png)
    # re-encode with PIL for a smaller file; also makes sure the alpha channel is kept
    image = Image.open(path).convert("RGBA")
    image.save(path, optimize=True)
    return path


KNOB_ROW = "| `knob.png` | 64 × 48 | knob template of the piece cutter: one knob pointing up, base on the " \
           "bottom row; only its alpha is used |"


def write_readme(out_dir):
    lines = ["# Interface sprites", "",
             "PNG with alpha, drawn by `tools/assets/ui/make_sprites.py` (and the knob by",
             "`make_knob.py`); regenerate all with `tools/assets/ui/make_ui.sh`. Sizes are pixels for the",
             "1920 × 1080 reference layout. Buttons carry their symbol; blank buttons and ribbons get a",
             "translated text label on top. 9-slice borders are given where a sprite is meant to stretch.",
             ""]
    sections = []
    for entry in SPRITES:
        if entry[5] not in sections:
            sections.append(entry[5])
    for section in sections:
        lines += ["## " + section, "", "| file | size | what it is |", "|---|---|---|"]
        for name, w, h, _, description, s in SPRITES:
            if s == section:
                lines.append("| `%s.png` | %d × %d | %s |" % (name, w, h, description))
        lines.append("")
    lines += ["## Jigsaw", "", "| file | size | what it is |", "|---|---|---|", KNOB_ROW, ""]
    import make_builder_sprites  # it draws with this module: imported here, once both exist
    lines += ["## Scene builder", "", "Drawn by `tools/assets/ui/make_builder_sprites.py` in the same style.", "",
              "| file | size | what it is |", "|---|---|---|"]
    for name, w, h, _, description, _ in make_builder_sprites.entries():
        lines.append("| `%s.png` | %d × %d | %s |" % (name, w, h, description))
    lines.append("")
    with open(os.path.join(out_dir, "README.md"), "w") as f:
        f.write("\n".join(lines))


def contact_sheet(out_dir, path):
    names = sorted(f for f in os.listdir(out_dir) if f.endswith(".png"))
    cell, label = 170, 18
    cols = 12
    rows = (len(names) + cols - 1) // cols
    sheet = Image.new("RGB", (cols * cell, rows * (cell + label)), (96, 110, 130))
    draw = ImageDraw.Draw(sheet)
    font = ImageFont.truetype(FONT_FILE, 11)
    for i, name in enumerate(names):
        image = Image.open(os.path.join(out_dir, name)).convert("RGBA")
        image.thumbnail((cell - 10, cell - 10))
        x, y = (i % cols) * cell, (i // cols) * (cell + label)
        # checker behind each sprite shows its transparency
        for cy in range(0, cell, 10):
            for cx in range(0, cell, 10):
                if (cx // 10 + cy // 10) % 2 == 0:
                    draw.rectangle([x + cx, y + cy, x + cx + 9, y + cy + 9], fill=(110, 124, 144))
        sheet.paste(image, (x + (cell - image.width) // 2, y + (cell - image.height) // 2), image)
        draw.text((x + 4, y + cell + 2), name[:-4][:26], font=font, fill=(255, 255, 255))
    sheet.save(path)


def main():
    args = sys.argv[1:]
    sheet = None
    if "--sheet" in args:
        i = args.index("--sheet")
        sheet = args[i + 1]
        del args[i:i + 2]
    out_dir = args[0] if args else os.path.join(ROOT, "data", "sprites")
    os.makedirs(out_dir, exist_ok=True)
    names = [e[0] for e in SPRITES]
    assert len(names) == len(set(names)), "two sprites share a name"
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        list(pool.map(lambda e: render_one(out_dir, e), SPRITES))
    write_readme(out_dir)
    if sheet:
        contact_sheet(out_dir, sheet)
    print("make_sprites: wrote %d sprites to %s" % (len(SPRITES), out_dir))


if __name__ == "__main__":
    main()
