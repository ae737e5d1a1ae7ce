#!/usr/bin/python3
"""Writes the pictures' part of data/CREDITS.md from svg/credits.json and drawn.py.

  /usr/bin/python3 tools/assets/pictures/make_credits.py

Only the block between the two "pictures" markers is replaced; the rest of the file (other
sections) is kept as it is. Without the markers the block is put in after the file's
introduction, before its first "## " heading.
"""
import html
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import drawn  # noqa: E402

CREDITS = os.path.normpath(os.path.join(HERE, "..", "..", "..", "data", "CREDITS.md"))
BEGIN = "<!-- pictures: begin (written by tools/assets/pictures/make_credits.py) -->"
END = "<!-- pictures: end -->"


# Titles some files carry that name another drawing, a template or a contest, not the drawing.
JUNK_TITLES = (re.compile(r"^Clipart by "), re.compile(r"sibmission"), re.compile(r"^Etiquette Icons$"),
               re.compile(r"-aj$"))
UNNAMED = "an unnamed contributor (the file names nobody)"


def title_from_file(source):
    """A plain title from a file name: "food/fruit/grapes_simple.svg" -> "Grapes simple"."""
    stem = os.path.splitext(os.path.basename(source))[0]
    stem = re.sub(r"(_v\d+(\.\d+)*|-md|-aj|_?\d+)$", "", stem)
    stem = re.sub(r"(-aj|-md)$", "", stem)
    words = re.sub(r"[_-]+", " ", stem).strip()
    return words[:1].upper() + words[1:]


def clean_title(title, source):
    title = html.unescape(html.unescape(title or "")).strip()
    if not title or any(p.search(title) for p in JUNK_TITLES):
        return title_from_file(source)
    return title


def clean_creator(creator):
    """Undoes doubly escaped and mis-decoded names, drops e-mail addresses."""
    who = html.unescape(html.unescape(creator or "")).strip()
    try:
        who = who.encode("latin-1").decode("utf-8")   # UTF-8 once read as Latin-1
    except (UnicodeEncodeError, UnicodeDecodeError):
        pass
    who = re.sub(r"\s*\([^)]*@[^)]*\)", "", who).strip()
    if "@" in who:
        who = who.split("@", 1)[0]
    return who or UNNAMED


def block():
    credits = json.load(open(os.path.join(HERE, "svg", "credits.json"), encoding="utf-8"))
    lines = [BEGIN, "## Pictures and stickers", "",
             "Level pictures (`data/pictures/modes/`), spot-the-difference pairs (`data/pictures/spot/`),",
             "scene-builder backgrounds and stickers (`data/pictures/builder/`) and the content-server pack",
             "(made by `tools/content-pack/make_pack.py`, not shipped) are composed by",
             "`tools/assets/pictures/` from two kinds of drawings:", "",
             "- **Drawn for this game**: the backgrounds and %d drawings in `tools/assets/pictures/drawn.py`" % len(drawn.all_drawings()),
             "  (castles, ghosts, stars, sea things, and more). MIT licence, as the game (`LICENSE`).",
             "- **Clip art from the Open Clip Art Library**, taken from Debian's `openclipart-svg` package:",
             "  public domain (Creative Commons Public Domain Dedication, see that package's copyright",
             "  file). Copies of the files used are in `tools/assets/pictures/svg/` (gzip-compressed),",
             "  the list in `tools/assets/pictures/allowlist.txt`. Each drawing, with the creator its",
             "  file names (`dc:creator`; a title that names a template rather than the drawing is",
             "  replaced by the file's own name):", ""]
    for name in sorted(credits):
        c = credits[name]
        lines.append("  - `%s` \"%s\" — %s (`%s`)" % (name, clean_title(c["title"], c["source"]),
                                                      clean_creator(c["creator"]), c["source"]))
    lines += ["", END]
    return "\n".join(lines) + "\n"


def main():
    text = open(CREDITS, encoding="utf-8").read() if os.path.exists(CREDITS) else "# Credits\n\n"
    if BEGIN in text and END in text:
        head, rest = text.split(BEGIN, 1)
        tail = rest.split(END, 1)[1].lstrip("\n")
        text = head + block() + "\n" + tail
    else:
        i = text.find("\n## ")
        if i < 0:
            text = text.rstrip("\n") + "\n\n" + block()
        else:
            text = text[:i + 1] + block() + "\n" + text[i + 1:]
    with open(CREDITS, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
