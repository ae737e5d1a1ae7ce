#!/usr/bin/python3
"""Draws the scene builder's sticker controls and drawer pieces in the style of make_sprites.py
(same palette, candy shapes and white symbols) and renders them to PNG with rsvg-convert.

Usage: make_builder_sprites.py [OUTPUT_DIR]      default output: data/sprites
Needs: librsvg2-bin, python3-pil (scripts/setup assets).
"""
import os
import sys

import make_sprites as ui

GLYPHS = {
    # two arrows pointing away from a dashed mirror line
    "flip": ('<path d="M0,-40 L0,40" fill="none" stroke-width="7" stroke-dasharray="10 8" stroke-linecap="round"/>'
             '<path d="M-10,-22 L-38,0 L-10,22 Z" stroke-width="8" stroke-linejoin="round"/>'
             '<path d="M10,-22 L38,0 L10,22 Z" stroke-width="8" stroke-linejoin="round"/>'),
    # a three-quarter circle with an arrow head
    "rotate": ('<path d="M-28,14 A30,30 0 1 1 14,27" fill="none" stroke-width="13" stroke-linecap="round"/>'
               '<path d="M-44,0 L-26,30 L-8,4 Z" stroke-width="6" stroke-linejoin="round"/>'),
    # a diagonal double arrow, bottom-right to top-left
    "scale": ('<path d="M-22,-22 L22,22" fill="none" stroke-width="13" stroke-linecap="round"/>'
              '<path d="M-36,-36 L-6,-32 L-32,-6 Z" stroke-width="7" stroke-linejoin="round"/>'
              '<path d="M36,36 L6,32 L32,6 Z" stroke-width="7" stroke-linejoin="round"/>'),
}
ui.S.update(GLYPHS)

SIZE = 120
BUTTONS = [
    ("sticker_flip", "blue", "flip", "mirror the selected sticker"),
    ("sticker_confirm", "green", "check", "done with the selected sticker (hides its controls)"),
    ("sticker_discard", "red", "close", "take the selected sticker away"),
    ("sticker_rotate", "orange", "rotate", "turn handle at a sticker's bottom-left corner"),
    ("sticker_scale", "purple", "scale", "resize handle at a sticker's bottom-right corner"),
]


def sticker_outline(w=160, h=160):
    """A dashed white rounded outline with a soft dark edge, round the selected sticker; 9-slice: 40 px."""
    return ('<rect x="6" y="6" width="%d" height="%d" rx="30" fill="none" stroke="%s" stroke-opacity="0.35" '
            'stroke-width="10"/>'
            '<rect x="6" y="6" width="%d" height="%d" rx="30" fill="none" stroke="#FFFFFF" stroke-width="6" '
            'stroke-dasharray="18 12" stroke-linecap="round"/>' % (w - 12, h - 12, ui.OUTLINE, w - 12, h - 12))


def slot_card(w=150, h=150):
    """A light card behind one sticker slot or category icon of the drawer; 9-slice: 40 px."""
    return ui.candy_rect(4, 4, w - 8, h - 8, 34, "yellow", rim=True, lip=8)


def entries():
    """The builder's sprites as (name, width, height, draw, description, section)."""
    made = [(name, SIZE, SIZE, (lambda c=colour, g=glyph: ui.round_button(c, g, SIZE)), description, "Scene builder")
            for name, colour, glyph, description in BUTTONS]
    made.append(("sticker_outline", 160, 160, sticker_outline,
                 "dashed outline round the selected sticker; 9-slice: 40 px corners", "Scene builder"))
    made.append(("drawer_slot", 150, 150, slot_card,
                 "card behind a sticker slot or a category icon in the drawer; 9-slice: 40 px corners",
                 "Scene builder"))
    return made


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ui.ROOT, "data", "sprites")
    os.makedirs(out_dir, exist_ok=True)
    made = entries()
    for entry in made:
        ui.render_one(out_dir, entry)
    print("make_builder_sprites: wrote %d sprites to %s" % (len(made), out_dir))


if __name__ == "__main__":
    main()
