"""Our own drawings, for what the clip art lacks (castles, ghosts, stars, sea things, ...).

Each function returns one SVG document; import_clipart.py writes them to svg/drawn_<name>.svg and
renders them into parts like the clip art. Style: round shapes, bright fills, a soft dark outline.
"""

OUT = "#3a2a3a"  # outline colour shared by every drawing


def svg(w, h, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '<g stroke="%s" stroke-width="6" stroke-linejoin="round" stroke-linecap="round">%s</g></svg>'
            % (w, h, w, h, OUT, body))


def face(cx, cy, r, cheeks=True):
    """Two eyes and a smile centred on (cx, cy), sized by r."""
    e = r * 0.35
    s = ('<circle cx="%g" cy="%g" r="%g" fill="%s" stroke="none"/>' % (cx - e, cy - r * 0.15, r * 0.12, OUT) +
         '<circle cx="%g" cy="%g" r="%g" fill="%s" stroke="none"/>' % (cx + e, cy - r * 0.15, r * 0.12, OUT) +
         '<path d="M%g %g Q%g %g %g %g" fill="none" stroke-width="%g"/>' % (
             cx - r * 0.3, cy + r * 0.15, cx, cy + r * 0.5, cx + r * 0.3, cy + r * 0.15, max(3, r * 0.08)))
    if cheeks:
        s += ('<circle cx="%g" cy="%g" r="%g" fill="#ff8fab" stroke="none" opacity="0.7"/>' % (cx - r * 0.6, cy + r * 0.15, r * 0.14) +
              '<circle cx="%g" cy="%g" r="%g" fill="#ff8fab" stroke="none" opacity="0.7"/>' % (cx + r * 0.6, cy + r * 0.15, r * 0.14))
    return s


def star_points(cx, cy, r_out, r_in, n=5):
    import math
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.pi * i / n - math.pi / 2
        pts.append("%g,%g" % (cx + r * math.cos(a), cy + r * math.sin(a)))
    return " ".join(pts)


def castle(wall, roof, flag):
    b = ""
    for x in (20, 250):  # side towers
        b += '<rect x="%d" y="110" width="80" height="230" fill="%s"/>' % (x, wall)
        b += '<polygon points="%d,120 %d,20 %d,120" fill="%s"/>' % (x - 10, x + 40, x + 90, roof)
        b += '<rect x="%d" y="170" width="30" height="44" rx="15" fill="#5a7bd8"/>' % (x + 25)
    b += '<rect x="90" y="160" width="170" height="180" fill="%s"/>' % wall
    for i in range(5):
        b += '<rect x="%d" y="138" width="24" height="26" fill="%s"/>' % (96 + i * 34, wall)
    b += '<rect x="140" y="60" width="70" height="110" fill="%s"/>' % wall
    b += '<polygon points="130,70 175,0 220,70" fill="%s"/>' % roof
    b += '<line x1="175" y1="0" x2="175" y2="-40"/><polygon points="175,-40 215,-28 175,-16" fill="%s"/>' % flag
    b += '<path d="M140 340 V270 a35 35 0 0 1 70 0 V340 Z" fill="#a0522d"/>'
    b += '<circle cx="175" cy="105" r="16" fill="#ffd84d"/>'
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="350" height="390" viewBox="0 -45 350 390">'
            '<g stroke="%s" stroke-width="6" stroke-linejoin="round" stroke-linecap="round">%s</g></svg>' % (OUT, b))


def ghost(tint):
    body = ('<path d="M40 250 V120 a100 100 0 0 1 200 0 V250 l-33 -25 l-33 25 l-34 -25 l-33 25 l-33 -25 Z" fill="%s"/>'
            % tint)
    arms = '<path d="M40 170 q-35 10 -30 45" fill="none"/><path d="M240 170 q35 10 30 45" fill="none"/>'
    return svg(280, 270, body + arms + face(140, 130, 60))


def star(fill):
    return svg(300, 290, '<polygon points="%s" fill="%s"/>' % (star_points(150, 155, 140, 62), fill) + face(150, 160, 42))


def moon_face():
    return svg(260, 300, '<path d="M190 20 a135 135 0 1 0 0 260 a105 105 0 1 1 0 -260 Z" fill="#ffe066"/>'
               '<circle cx="75" cy="130" r="9" fill="%s" stroke="none"/>'
               '<path d="M60 175 q20 20 45 8" fill="none"/>' % OUT)


def cloud():
    return svg(320, 190, '<path d="M60 170 a50 50 0 0 1 0 -100 a60 60 0 0 1 100 -40 a60 60 0 0 1 100 40 '
                         'a50 50 0 0 1 0 100 Z" fill="#ffffff" stroke="#9fb6d9"/>')


def bubble():
    return svg(200, 200, '<circle cx="100" cy="100" r="90" fill="#bfefff" fill-opacity="0.55" stroke="#5fb8e0"/>'
                         '<path d="M55 70 a55 55 0 0 1 40 -30" fill="none" stroke="#ffffff" stroke-width="12"/>')


def seaweed():
    b = ""
    for x, c, h in ((40, "#2e9e4f", 360), (95, "#3cc46a", 300), (150, "#22804a", 380)):
        b += ('<path d="M%d 400 q-30 -%d 0 -%d q30 -%d 0 -%d q-25 -%d 0 -%d" fill="none" stroke="%s" stroke-width="22"/>'
              % (x, h // 6, h // 3, h // 6, h // 3, h // 6, h // 3, c))
    return svg(200, 410, b)


def starfish():
    return svg(300, 290, '<polygon points="%s" fill="#ff8c42"/>' % star_points(150, 155, 140, 60) +
               "".join('<circle cx="%d" cy="%d" r="7" fill="#ffd1a6" stroke="none"/>' % p
                       for p in ((150, 60), (60, 125), (240, 125), (95, 230), (205, 230))) + face(150, 160, 38, False))


def crab():
    b = ('<path d="M40 120 q-30 -50 10 -80 l10 30 l25 -20 q15 45 -25 70" fill="#ff5a4e"/>'
         '<path d="M300 120 q30 -50 -10 -80 l-10 30 l-25 -20 q-15 45 25 70" fill="#ff5a4e"/>')
    for i in range(3):
        b += '<path d="M%d 185 l-45 %d" fill="none" stroke-width="10"/>' % (100 - i * 5, 20 + i * 22)
        b += '<path d="M%d 185 l45 %d" fill="none" stroke-width="10"/>' % (240 + i * 5, 20 + i * 22)
    b += '<ellipse cx="170" cy="175" rx="110" ry="70" fill="#ff5a4e"/>'
    b += '<line x1="140" y1="110" x2="130" y2="70"/><line x1="200" y1="110" x2="210" y2="70"/>'
    b += '<circle cx="130" cy="62" r="16" fill="#fff"/><circle cx="210" cy="62" r="16" fill="#fff"/>'
    b += '<circle cx="133" cy="64" r="7" fill="%s"/><circle cx="207" cy="64" r="7" fill="%s"/>' % (OUT, OUT)
    b += '<path d="M140 190 q30 25 60 0" fill="none"/>'
    return svg(340, 260, b)


def shell():
    b = '<path d="M150 260 L30 120 a125 125 0 0 1 240 0 Z" fill="#ffb3c7"/>'
    for x in (60, 100, 150, 200, 240):
        b += '<line x1="150" y1="255" x2="%d" y2="40"/>' % x
    b += '<rect x="120" y="250" width="60" height="25" rx="10" fill="#ff8fab"/>'
    return svg(300, 290, b)


def coral(fill):
    b = ('<path d="M120 300 V200 L60 120 M120 200 L180 100 M120 240 L40 200 M180 100 L150 40 M180 100 L230 60 '
         'M60 120 L50 60 M120 200 L120 120" fill="none" stroke="%s" stroke-width="26"/>' % fill)
    return svg(260, 310, b)


def jellyfish():
    b = ""
    for x in (70, 105, 140, 175):
        b += '<path d="M%d 150 q-20 40 0 80 q20 40 0 80" fill="none" stroke="#c77dff" stroke-width="10"/>' % x
    b += '<path d="M30 160 a95 110 0 0 1 190 0 q-25 15 -47 0 q-25 15 -48 0 q-25 15 -48 0 q-25 15 -47 0 Z" fill="#e0aaff"/>'
    return svg(250, 330, b + face(125, 105, 45))


def ufo():
    b = ('<path d="M110 110 a70 70 0 0 1 140 0 Z" fill="#9ef0ff" fill-opacity="0.9"/>'
         '<ellipse cx="180" cy="130" rx="170" ry="45" fill="#b8c0cc"/>'
         '<ellipse cx="180" cy="118" rx="95" ry="16" fill="#8d97a5"/>')
    for i, c in enumerate(("#ff4d6d", "#ffd60a", "#4cc9f0", "#80ed99", "#ff4d6d")):
        b += '<circle cx="%d" cy="140" r="12" fill="%s"/>' % (60 + i * 60, c)
    b += '<circle cx="180" cy="80" r="24" fill="#80ed99"/>'
    b += '<circle cx="172" cy="76" r="5" fill="%s" stroke="none"/><circle cx="188" cy="76" r="5" fill="%s" stroke="none"/>' % (OUT, OUT)
    return svg(360, 190, b)


def rocket_drawn():
    b = ('<path d="M140 330 q-30 40 0 70 q30 -30 0 -70" fill="#ffb703"/>'
         '<path d="M90 270 L40 330 L95 320 Z" fill="#e63946"/><path d="M190 270 L240 330 L185 320 Z" fill="#e63946"/>'
         '<path d="M140 20 q70 80 55 310 H85 q-15 -230 55 -310 Z" fill="#f1faee"/>'
         '<path d="M140 20 q45 50 52 110 H88 q7 -60 52 -110 Z" fill="#e63946"/>'
         '<circle cx="140" cy="190" r="32" fill="#8ecae6"/>')
    return svg(280, 410, b)


def comet():
    return svg(360, 200, '<path d="M20 40 L250 95 L240 140 Z" fill="#ffd166" fill-opacity="0.8" stroke="none"/>'
                         '<path d="M40 170 L250 120 L255 150 Z" fill="#ffafcc" fill-opacity="0.7" stroke="none"/>'
                         '<circle cx="270" cy="125" r="60" fill="#ffe066"/>' + face(270, 125, 40))


def planet_ring(fill, ring):
    return svg(360, 240, '<ellipse cx="180" cy="125" rx="170" ry="45" fill="none" stroke="%s" stroke-width="20"/>' % ring +
               '<circle cx="180" cy="120" r="95" fill="%s"/>' % fill +
               '<path d="M12 125 a170 45 0 0 0 340 0" fill="none" stroke="%s" stroke-width="20"/>' % ring)


def witch_hat():
    return svg(320, 300, '<ellipse cx="160" cy="250" rx="150" ry="40" fill="#7b2cbf"/>'
                         '<path d="M70 245 L150 20 q20 -10 25 10 L250 245 Z" fill="#9d4edd"/>'
                         '<path d="M85 205 H235 L245 240 H75 Z" fill="#ff9e00"/>'
                         '<polygon points="%s" fill="#ffd60a"/>' % star_points(165, 120, 28, 12))


def bat_cute():
    b = ('<path d="M150 120 q-60 -80 -140 -40 q30 30 10 60 q40 -10 50 30 q30 -30 80 -10 Z" fill="#7b2cbf"/>'
         '<path d="M150 120 q60 -80 140 -40 q-30 30 -10 60 q-40 -10 -50 30 q-30 -30 -80 -10 Z" fill="#7b2cbf"/>'
         '<circle cx="150" cy="120" r="48" fill="#9d4edd"/>'
         '<polygon points="115,85 120,45 140,78" fill="#9d4edd"/><polygon points="185,85 180,45 160,78" fill="#9d4edd"/>')
    return svg(300, 190, b + face(150, 118, 40))


def cat_black():
    b = ('<path d="M200 300 q90 -10 80 -90" fill="none" stroke="#2b2d42" stroke-width="22"/>'
         '<ellipse cx="140" cy="230" rx="90" ry="80" fill="#2b2d42"/>'
         '<circle cx="140" cy="110" r="70" fill="#2b2d42"/>'
         '<polygon points="80,80 85,20 125,55" fill="#2b2d42"/><polygon points="200,80 195,20 155,55" fill="#2b2d42"/>'
         '<ellipse cx="115" cy="105" rx="14" ry="18" fill="#ffd60a" stroke="none"/>'
         '<ellipse cx="165" cy="105" rx="14" ry="18" fill="#ffd60a" stroke="none"/>'
         '<circle cx="115" cy="107" r="6" fill="#000" stroke="none"/><circle cx="165" cy="107" r="6" fill="#000" stroke="none"/>'
         '<path d="M125 140 q15 12 30 0" fill="none" stroke="#ff8fab"/>')
    return svg(300, 320, b)


def volcano():
    return svg(400, 330, '<path d="M10 320 L150 90 H250 L390 320 Z" fill="#8d6e63"/>'
                         '<path d="M150 90 q50 -30 100 0 l-20 50 l-20 -20 l-20 40 l-20 -40 l-20 20 Z" fill="#ff5400"/>'
                         '<circle cx="160" cy="45" r="30" fill="#d9d9d9"/><circle cx="210" cy="30" r="38" fill="#e6e6e6"/>'
                         '<circle cx="255" cy="50" r="28" fill="#d9d9d9"/>')


def egg(fill, spot):
    return svg(200, 260, '<path d="M100 10 C20 10 10 150 20 180 C35 250 165 250 180 180 C190 150 180 10 100 10 Z" fill="%s"/>' % fill +
               "".join('<circle cx="%d" cy="%d" r="%d" fill="%s" stroke="none"/>' % (x, y, r, spot)
                       for x, y, r in ((70, 80, 16), (130, 110, 20), (80, 170, 18), (135, 190, 12), (110, 50, 10))))


def kite():
    b = ('<path d="M150 240 q-20 40 10 70 q-30 30 0 70" fill="none" stroke-width="5"/>'
         '<polygon points="150,10 260,120 150,240 40,120" fill="#ffd60a"/>'
         '<polygon points="150,10 260,120 150,120" fill="#ff4d6d"/><polygon points="150,120 40,120 150,240" fill="#4cc9f0"/>'
         '<line x1="150" y1="10" x2="150" y2="240"/><line x1="40" y1="120" x2="260" y2="120"/>')
    for y, c in ((290, "#ff4d6d"), (340, "#80ed99")):
        b += '<path d="M150 %d l-20 -12 v24 Z M150 %d l20 -12 v24 Z" fill="%s"/>' % (y, y, c)
    return svg(300, 390, b)


def hot_air_balloon():
    b = '<path d="M150 20 C20 20 20 190 110 250 H190 C280 190 280 20 150 20 Z" fill="#ff4d6d"/>'
    b += '<path d="M150 20 C95 20 90 190 125 250 H175 C210 190 205 20 150 20 Z" fill="#ffd60a"/>'
    b += '<path d="M150 20 C135 20 135 190 145 250 H155 C165 190 165 20 150 20 Z" fill="#4cc9f0"/>'
    b += '<line x1="115" y1="252" x2="120" y2="300"/><line x1="185" y1="252" x2="180" y2="300"/>'
    b += '<rect x="112" y="295" width="76" height="55" rx="8" fill="#b5651d"/>'
    return svg(300, 360, b)


def sun_face():
    import math
    b = ""
    for i in range(12):
        a = math.pi * 2 * i / 12
        b += '<line x1="%g" y1="%g" x2="%g" y2="%g" stroke="#ffb703" stroke-width="18"/>' % (
            160 + 100 * math.cos(a), 160 + 100 * math.sin(a), 160 + 150 * math.cos(a), 160 + 150 * math.sin(a))
    b += '<circle cx="160" cy="160" r="95" fill="#ffd60a" stroke="#ffb703"/>'
    return svg(320, 320, b + face(160, 160, 60))


def crown():
    return svg(320, 220, '<path d="M20 190 L30 50 L100 120 L160 20 L220 120 L290 50 L300 190 Z" fill="#ffd60a"/>'
                         '<rect x="20" y="170" width="280" height="35" rx="8" fill="#ffb703"/>'
                         '<circle cx="160" cy="130" r="18" fill="#ff4d6d"/><circle cx="85" cy="145" r="13" fill="#4cc9f0"/>'
                         '<circle cx="235" cy="145" r="13" fill="#80ed99"/>')


def wand():
    return svg(260, 360, '<line x1="60" y1="340" x2="150" y2="140" stroke="#7b2cbf" stroke-width="18"/>'
                         '<polygon points="%s" fill="#ffd60a"/>' % star_points(165, 105, 90, 40) +
                         '<circle cx="40" cy="60" r="10" fill="#ffafcc"/><circle cx="240" cy="200" r="8" fill="#4cc9f0"/>')


def toadstool():
    return svg(300, 300, '<path d="M115 160 q-15 80 -10 130 H195 q5 -50 -10 -130 Z" fill="#fff3e0"/>'
                         '<path d="M10 170 C10 40 290 40 290 170 Q150 200 10 170 Z" fill="#e63946"/>'
                         '<circle cx="80" cy="110" r="20" fill="#fff" stroke="none"/><circle cx="160" cy="80" r="24" fill="#fff" stroke="none"/>'
                         '<circle cx="230" cy="120" r="18" fill="#fff" stroke="none"/><circle cx="150" cy="150" r="12" fill="#fff" stroke="none"/>'
                         '<path d="M140 250 a10 14 0 0 1 20 0 V290 H140 Z" fill="#a0522d"/>')


def heart(fill):
    return svg(300, 270, '<path d="M150 260 C-40 130 30 -20 150 70 C270 -20 340 130 150 260 Z" fill="%s"/>' % fill +
               '<path d="M70 80 q20 -25 45 -10" fill="none" stroke="#ffffff" stroke-width="12" opacity="0.8"/>')


def flower(petal, middle):
    import math
    b = '<path d="M150 170 q-10 80 0 130" fill="none" stroke="#2e9e4f" stroke-width="14"/>'
    b += '<path d="M150 250 q50 -40 90 -10 q-40 40 -90 10 Z" fill="#3cc46a"/>'
    for i in range(6):
        a = math.pi * 2 * i / 6
        b += '<circle cx="%g" cy="%g" r="48" fill="%s"/>' % (150 + 62 * math.cos(a), 110 + 62 * math.sin(a), petal)
    b += '<circle cx="150" cy="110" r="42" fill="%s"/>' % middle
    return svg(300, 310, b + face(150, 110, 28, False))


def bush():
    return svg(340, 200, '<path d="M20 190 a60 60 0 0 1 40 -100 a70 70 0 0 1 120 -40 a70 70 0 0 1 110 50 a50 50 0 0 1 30 90 Z" '
                         'fill="#52b788"/><circle cx="110" cy="120" r="10" fill="#ff4d6d"/><circle cx="220" cy="100" r="10" fill="#ff4d6d"/>'
                         '<circle cx="170" cy="150" r="10" fill="#ff4d6d"/>')


def tree_round():
    return svg(300, 400, '<path d="M130 390 L135 230 H165 L170 390 Z" fill="#8d5524"/>'
                         '<path d="M150 250 a90 90 0 0 1 -60 -160 a85 85 0 0 1 120 0 a90 90 0 0 1 -60 160 Z" fill="#40916c"/>'
                         '<circle cx="150" cy="150" r="110" fill="#52b788"/>'
                         '<circle cx="110" cy="120" r="13" fill="#e63946"/><circle cx="190" cy="150" r="13" fill="#e63946"/>'
                         '<circle cx="140" cy="200" r="13" fill="#e63946"/>')


def palm_drawn():
    b = '<path d="M150 420 q-10 -150 20 -300" fill="none" stroke="#8d5524" stroke-width="30"/>'
    for d in ("M170 120 q-80 -60 -160 0 q80 -20 160 0", "M170 120 q80 -60 160 0 q-80 -20 -160 0",
              "M170 120 q-60 -100 -110 -100 q60 30 110 100", "M170 120 q60 -100 110 -100 q-60 30 -110 100",
              "M170 120 q-30 40 -100 80 q50 -50 100 -80", "M170 120 q30 40 100 80 q-50 -50 -100 -80"):
        b += '<path d="%s" fill="#3cc46a"/>' % d
    b += '<circle cx="155" cy="135" r="16" fill="#8d5524"/><circle cx="185" cy="135" r="16" fill="#8d5524"/>'
    return svg(340, 430, b)


def sandcastle():
    b = ('<rect x="30" y="150" width="60" height="130" fill="#f4d58d"/><rect x="210" y="150" width="60" height="130" fill="#f4d58d"/>'
         '<rect x="80" y="100" width="140" height="180" fill="#f2c66d"/>'
         '<path d="M80 100 v-20 h25 v20 h20 v-20 h25 v20 h20 v-20 h25 v20 h25 v-20" fill="none"/>'
         '<path d="M125 280 v-50 a25 25 0 0 1 50 0 v50 Z" fill="#c68b3e"/>'
         '<line x1="150" y1="80" x2="150" y2="20"/><polygon points="150,20 190,32 150,44" fill="#ff4d6d"/>')
    return svg(300, 290, b)


def parasol():
    return svg(320, 360, '<line x1="160" y1="110" x2="170" y2="350" stroke-width="10"/>'
                         '<path d="M10 130 Q160 -60 310 130 Q270 110 235 130 Q200 110 160 130 Q120 110 85 130 Q50 110 10 130 Z" fill="#ff4d6d"/>'
                         '<path d="M85 130 Q110 20 160 25 Q125 60 120 125 Z" fill="#ffffff"/>'
                         '<path d="M235 130 Q210 20 160 25 Q195 60 200 125 Z" fill="#ffffff"/>')


def slide():
    return svg(400, 320, '<line x1="60" y1="60" x2="60" y2="310" stroke-width="14"/><line x1="110" y1="60" x2="110" y2="310" stroke-width="14"/>'
                         + "".join('<line x1="60" y1="%d" x2="110" y2="%d" stroke-width="10"/>' % (y, y) for y in (110, 160, 210, 260)) +
                         '<path d="M105 60 h30 q40 0 80 80 l90 140 q20 30 60 30 v20 q-55 0 -80 -40 l-90 -140 q-30 -50 -60 -50 Z" fill="#4cc9f0"/>')


def swing():
    return svg(400, 330, '<path d="M40 320 L90 20 L140 320 M260 320 L310 20 L360 320" fill="none" stroke="#e63946" stroke-width="16"/>'
                         '<line x1="80" y1="25" x2="320" y2="25" stroke="#e63946" stroke-width="18"/>'
                         '<line x1="170" y1="30" x2="170" y2="230"/><line x1="230" y1="30" x2="230" y2="230"/>'
                         '<rect x="155" y="225" width="90" height="20" rx="6" fill="#ffd60a"/>')


def snowflake_drawn():
    import math
    b = ""
    for i in range(6):
        a = math.pi * i / 3
        x, y = 150 + 130 * math.cos(a), 150 + 130 * math.sin(a)
        b += '<line x1="150" y1="150" x2="%g" y2="%g" stroke="#4895ef" stroke-width="16"/>' % (x, y)
        for t in (0.55, 0.8):
            mx, my = 150 + 130 * t * math.cos(a), 150 + 130 * t * math.sin(a)
            for s in (-1, 1):
                b += '<line x1="%g" y1="%g" x2="%g" y2="%g" stroke="#4895ef" stroke-width="12"/>' % (
                    mx, my, mx + 35 * math.cos(a + s * 0.9), my + 35 * math.sin(a + s * 0.9))
    return svg(300, 300, b + '<circle cx="150" cy="150" r="22" fill="#bde0fe" stroke="#4895ef"/>')


def mitten(fill):
    return svg(220, 300, '<path d="M50 230 V90 a65 65 0 0 1 130 0 V230 Z" fill="%s"/>' % fill +
               '<path d="M50 150 q-40 -10 -35 -50 q30 -10 45 20" fill="%s"/>' % fill +
               '<rect x="40" y="220" width="150" height="55" rx="12" fill="#ffffff"/>')


def candy_drawn(fill):
    return svg(360, 160, '<polygon points="90,80 20,30 30,130" fill="%s"/><polygon points="270,80 340,30 330,130" fill="%s"/>' % (fill, fill) +
               '<ellipse cx="180" cy="80" rx="95" ry="60" fill="%s"/>' % fill +
               '<path d="M130 40 q20 40 0 80 M180 22 q20 58 0 116 M230 40 q20 40 0 80" fill="none" stroke="#ffffff" stroke-width="10"/>')


def fish(body, fin, stripe):
    b = ('<path d="M250 130 L330 60 Q315 130 330 200 Z" fill="%s"/>' % fin +
         '<path d="M150 40 Q180 5 215 45" fill="%s"/>' % fin +
         '<ellipse cx="150" cy="130" rx="120" ry="85" fill="%s"/>' % body +
         '<path d="M120 50 Q100 130 120 210" fill="none" stroke="%s" stroke-width="22"/>' % stripe +
         '<path d="M185 55 Q165 130 185 205" fill="none" stroke="%s" stroke-width="22"/>' % stripe +
         '<ellipse cx="150" cy="130" rx="120" ry="85" fill="none"/>'
         '<circle cx="70" cy="110" r="20" fill="#fff"/><circle cx="66" cy="112" r="9" fill="%s" stroke="none"/>' % OUT +
         '<path d="M45 160 q20 15 40 0" fill="none"/>')
    return svg(340, 230, b)


def octopus():
    b = ""
    for i, x in enumerate((60, 105, 150, 195, 240)):
        d = -1 if i % 2 else 1
        b += ('<path d="M%d 180 q%d 60 0 100 q%d 30 %d 40" fill="none" stroke="#ff70a6" stroke-width="30"/>'
              % (x, 30 * d, -20 * d, 30 * d))
    b += '<path d="M40 200 a110 130 0 0 1 220 0 q-110 30 -220 0 Z" fill="#ff70a6"/>'
    for x, y in ((95, 90), (205, 95), (150, 60)):
        b += '<circle cx="%d" cy="%d" r="11" fill="#ffd6e8" stroke="none"/>' % (x, y)
    return svg(300, 340, b + face(150, 150, 55))


def whale_drawn():
    b = ('<path d="M300 150 Q360 90 380 60 Q350 130 390 170 Q340 160 300 190 Z" fill="#5aa9e6"/>'
         '<path d="M30 160 Q30 60 160 60 Q300 60 310 170 Q300 230 170 230 Q40 230 30 160 Z" fill="#5aa9e6"/>'
         '<path d="M45 185 Q170 250 300 180 Q280 225 170 228 Q60 228 45 185 Z" fill="#d0ecff"/>'
         '<path d="M140 55 q-10 -30 -30 -40 M140 55 q5 -35 25 -45" fill="none" stroke="#9bd8ff" stroke-width="10"/>')
    return svg(400, 250, b + face(105, 140, 45))


def turtle_drawn():
    b = ('<ellipse cx="70" cy="190" rx="30" ry="18" fill="#95d5b2"/><ellipse cx="230" cy="190" rx="30" ry="18" fill="#95d5b2"/>'
         '<circle cx="290" cy="120" r="40" fill="#95d5b2"/>'
         '<path d="M30 170 a120 120 0 0 1 240 0 Z" fill="#52b788"/>'
         '<path d="M150 60 L110 110 L150 160 L190 110 Z M110 110 L60 140 M190 110 L240 140 M150 160 V175" fill="#74c69d"/>')
    b += face(295, 115, 28, False)
    return svg(340, 220, b)


def fir_snow():
    b = '<rect x="130" y="330" width="40" height="60" fill="#8d5524"/>'
    for top, half, y in ((30, 70, 140), (100, 105, 240), (180, 140, 340)):
        b += '<path d="M150 %d L%d %d H%d Z" fill="#2d6a4f"/>' % (top, 150 - half, y, 150 + half)
        b += '<path d="M150 %d L%d %d Q150 %d %d %d Z" fill="#ffffff"/>' % (
            top, 150 - half * 0.45, top + (y - top) * 0.45, top + (y - top) * 0.6, 150 + half * 0.45, top + (y - top) * 0.45)
    return svg(300, 400, b)


def igloo_drawn():
    b = '<path d="M20 260 a170 170 0 0 1 340 0 Z" fill="#e8f4ff"/>'
    for y in (210, 160, 115):
        half = (170 ** 2 - (260 - y) ** 2) ** 0.5 - 10
        b += '<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="#9ec9ee" stroke-width="5"/>' % (190 - half, y, 190 + half, y)
    b += '<path d="M140 260 v-50 a50 50 0 0 1 100 0 v50 Z" fill="#5e6b8a"/>'
    return svg(380, 270, b)


def heart_balloon():
    return svg(220, 360, '<path d="M110 230 q-20 50 10 120" fill="none" stroke-width="4"/>' +
               '<path d="M110 230 C-40 120 40 10 110 70 C180 10 260 120 110 230 Z" fill="#ff4d6d"/>'
               '<ellipse cx="70" cy="90" rx="14" ry="22" fill="#ffb3c1" stroke="none"/>')


def pumpkin_drawn():
    b = '<path d="M170 60 q-5 -40 25 -50" fill="none" stroke="#2d6a4f" stroke-width="16"/>'
    for cx, rx, c in ((90, 75, "#f77f00"), (250, 75, "#f77f00"), (170, 80, "#fb8b24")):
        b += '<ellipse cx="%d" cy="160" rx="%d" ry="105" fill="%s"/>' % (cx, rx, c)
    b += '<path d="M120 120 l20 -25 l20 25 Z M180 120 l20 -25 l20 25 Z" fill="#ffd166"/>'
    b += '<path d="M105 175 q65 70 130 0 q-65 30 -130 0 Z" fill="#ffd166"/>'
    return svg(340, 275, b)


def plane_drawn():
    b = ('<path d="M120 110 L70 20 H110 L190 110 Z" fill="#ff4d6d"/>'
         '<path d="M40 95 L20 40 H50 L90 95 Z" fill="#ffd60a"/>'
         '<path d="M30 90 Q30 70 60 70 H300 Q360 80 360 110 Q360 140 300 140 H60 Q30 140 30 110 Z" fill="#f1faee"/>'
         '<path d="M140 125 L100 200 H140 L210 125 Z" fill="#ff4d6d"/>')
    for x in (150, 190, 230, 270):
        b += '<circle cx="%d" cy="100" r="11" fill="#8ecae6"/>' % x
    return svg(380, 215, b)


def all_drawings():
    return {
        "castle_pink": castle("#ffc8dd", "#9d4edd", "#ffd60a"),
        "castle_blue": castle("#bde0fe", "#ff4d6d", "#80ed99"),
        "castle_yellow": castle("#ffe8a3", "#4361ee", "#ff4d6d"),
        "ghost": ghost("#ffffff"),
        "ghost_blue": ghost("#e0f4ff"),
        "star_yellow": star("#ffd60a"),
        "star_pink": star("#ffafcc"),
        "star_blue": star("#9bf6ff"),
        "moon_face": moon_face(),
        "cloud": cloud(),
        "bubble": bubble(),
        "seaweed": seaweed(),
        "starfish": starfish(),
        "crab": crab(),
        "shell": shell(),
        "coral_pink": coral("#ff8fab"),
        "coral_orange": coral("#ff9e00"),
        "jellyfish": jellyfish(),
        "ufo": ufo(),
        "rocket_drawn": rocket_drawn(),
        "comet": comet(),
        "planet_purple": planet_ring("#c77dff", "#ffd60a"),
        "planet_green": planet_ring("#80ed99", "#4cc9f0"),
        "witch_hat": witch_hat(),
        "bat_cute": bat_cute(),
        "cat_black": cat_black(),
        "volcano": volcano(),
        "egg_blue": egg("#bde0fe", "#4895ef"),
        "egg_green": egg("#d8f3dc", "#52b788"),
        "kite": kite(),
        "hot_air_balloon": hot_air_balloon(),
        "sun_face": sun_face(),
        "crown": crown(),
        "wand": wand(),
        "toadstool": toadstool(),
        "heart_pink": heart("#ff8fab"),
        "heart_purple": heart("#c77dff"),
        "flower_pink": flower("#ffafcc", "#ffd60a"),
        "flower_violet": flower("#c77dff", "#ffd60a"),
        "flower_sunny": flower("#ffd60a", "#ff9e00"),
        "bush": bush(),
        "tree_round": tree_round(),
        "palm_drawn": palm_drawn(),
        "sandcastle": sandcastle(),
        "parasol": parasol(),
        "slide": slide(),
        "swing": swing(),
        "snowflake_drawn": snowflake_drawn(),
        "mitten_red": mitten("#e63946"),
        "mitten_blue": mitten("#4895ef"),
        "sweet_pink": candy_drawn("#ff8fab"),
        "sweet_green": candy_drawn("#80ed99"),
        "fish_orange": fish("#ff9e00", "#ff5a4e", "#fff3e0"),
        "fish_blue": fish("#4cc9f0", "#4361ee", "#ffd60a"),
        "fish_pink": fish("#ffafcc", "#c77dff", "#ffffff"),
        "octopus": octopus(),
        "whale_drawn": whale_drawn(),
        "turtle_drawn": turtle_drawn(),
        "fir_snow": fir_snow(),
        "igloo_drawn": igloo_drawn(),
        "heart_balloon": heart_balloon(),
        "pumpkin_drawn": pumpkin_drawn(),
        "plane_drawn": plane_drawn(),
    }
