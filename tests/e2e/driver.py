"""Plays the real puzzlebox binary in a real X window: a private Xvfb server, the local content
server, real X pointer events (xdotool, through the XTEST extension) and screenshots read from
Xvfb's own framebuffer file.

The game is started with --trace, so it writes to its log each screen that became current with
the buttons it shows and, in a jigsaw, the front loose piece with its home (app/ScreenTrace.h).
Every wait polls that log, the process or a file, with a generous deadline; nothing waits on a
fixed sleep alone.
"""
import ctypes
import json
import os
import re
import signal
import struct
import subprocess
import time
import zlib

WIDTH, HEIGHT = 1280, 720
DEADLINE = 60.0  # seconds any one step may take on a loaded machine
SETTLE = 10.0  # seconds for a dragged piece to be reported where it came to rest


class Failure(Exception):
    pass


def _die_with_driver():
    """Runs in each child before exec: the child gets SIGTERM if the driver dies first."""
    ctypes.CDLL(None).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


def start(args, **kwargs):
    return subprocess.Popen(args, preexec_fn=_die_with_driver, **kwargs)


def wait_for(what, check, timeout=DEADLINE, interval=0.05):
    """Polls check() until it returns something true; that value is returned."""
    end = time.monotonic() + timeout
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > end:
            raise Failure("timed out waiting for " + what)
        time.sleep(interval)


class Xvfb:
    """An X server of its own on a free display, its screen mirrored in an XWD file."""

    def __init__(self, workdir):
        self.fbdir = os.path.join(workdir, "xvfb")
        os.makedirs(self.fbdir, exist_ok=True)
        read, write = os.pipe()
        self.log = open(os.path.join(workdir, "xvfb.log"), "wb")
        self.process = start(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "%dx%dx24" % (WIDTH, HEIGHT),
             "-fbdir", self.fbdir, "-nolisten", "tcp", "-noreset"],
            pass_fds=(write,), stdout=self.log, stderr=subprocess.STDOUT)
        os.close(write)
        number = b""
        with os.fdopen(read, "rb") as pipe:  # Xvfb writes the display number once it is ready
            number = pipe.readline().strip()
        if not number:
            raise Failure("Xvfb did not start (see xvfb.log)")
        self.display = ":" + number.decode()

    def screenshot(self, path):
        """Saves the screen as PNG and returns its RGB bytes."""
        with open(os.path.join(self.fbdir, "Xvfb_screen0"), "rb") as f:
            data = f.read()
        header = struct.unpack(">25I", data[:100])
        header_size, width, height = header[0], header[4], header[5]
        bits, line, colours = header[11], header[12], header[19]
        little = header[7] == 0
        masks = header[14:17]
        if bits != 32:
            raise Failure("unexpected framebuffer depth %d" % bits)
        start = header_size + colours * 12
        pixels = data[start:start + line * height]
        # Byte offset of red, green and blue inside one 32-bit pixel.
        offsets = []
        for mask in masks:
            shift = (mask & -mask).bit_length() - 1
            offsets.append(shift // 8 if little else 3 - shift // 8)
        rgb = bytearray(width * height * 3)
        packed = b"".join(pixels[y * line:y * line + width * 4] for y in range(height))
        for channel, offset in enumerate(offsets):
            rgb[channel::3] = packed[offset::4]
        rows = b"".join(b"\x00" + bytes(rgb[y * width * 3:(y + 1) * width * 3]) for y in range(height))

        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

        png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
               chunk(b"IDAT", zlib.compress(rows, 3)) + chunk(b"IEND", b""))
        with open(path, "wb") as f:
            f.write(png)
        return bytes(rgb)

    def stop(self):
        stop_process(self.process)
        self.log.close()


class ContentServer:
    """scripts/content-server: the generated pack over HTTP on 127.0.0.1."""

    def __init__(self, source, site, workdir):
        self.log_path = os.path.join(workdir, "content-server.log")
        self.log = open(self.log_path, "wb")
        self.process = start([os.path.join(source, "scripts", "content-server"), "--site", site],
                                        stdout=self.log, stderr=subprocess.STDOUT, start_new_session=True)

        def port():
            if self.process.poll() is not None:
                raise Failure("the content server ended: " + self.text())
            m = re.search(r"^Serving HTTP on 127\.0\.0\.1 port (\d+)", self.text(), re.M)
            return m and m.group(1)

        self.url = "http://127.0.0.1:" + wait_for("the content server", port)

    def text(self):
        with open(self.log_path, encoding="utf-8", errors="replace") as f:
            return f.read()

    def requests(self):
        """Paths of the GET requests served so far."""
        return re.findall(r'"GET (\S+) HTTP', self.text())

    def stop(self):
        stop_process(self.process)
        self.log.close()


def stop_process(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def difference(a, b):
    """Share of sampled pixels (every 7th) that differ between two screenshots."""
    step = 7 * 3
    pa = [a[i:i + 3] for i in range(0, len(a), step)]
    pb = [b[i:i + 3] for i in range(0, len(b), step)]
    return sum(1 for x, y in zip(pa, pb) if x != y) / max(1, len(pa))


def write_png(path, width, height, pixel):
    """Writes an 8-bit RGB PNG file: pixel is an (r, g, b) colour, or pixel(x, y) gives one."""
    if callable(pixel):
        rows = b"".join(b"\x00" + bytes(c for x in range(width) for c in pixel(x, y)) for y in range(height))
    else:
        rows = (b"\x00" + bytes(pixel) * width) * height

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def read_png(path):
    """(width, height, RGB bytes) of an 8-bit, non-interlaced RGB or RGBA PNG file."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise Failure("%s is not a PNG file" % path)
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, kind, _, _, interlace = header
    if depth != 8 or kind not in (2, 6) or interlace:
        raise Failure("%s: PNG colour type %d, depth %d not read here" % (path, kind, depth))
    bpp = 3 if kind == 2 else 4
    raw, stride = zlib.decompress(idat), width * bpp
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind_of_filter = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = previous[i]
            c = previous[i - bpp] if i >= bpp else 0
            if kind_of_filter == 1:
                line[i] = (line[i] + a) & 255
            elif kind_of_filter == 2:
                line[i] = (line[i] + b) & 255
            elif kind_of_filter == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind_of_filter == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line) if bpp == 3 else bytes(v for k, v in enumerate(line) if k % 4 != 3))
        previous = line
    return width, height, b"".join(rows)


def colours(rgb):
    """Number of distinct colours among sampled pixels: a drawn screen has many."""
    return len({rgb[i:i + 3] for i in range(0, len(rgb), 31 * 3)})


class Screen:
    """One trace block: the current screen, its buttons and the front loose piece."""

    def __init__(self, name, left):
        self.name, self.left = name, left
        self.buttons = []  # (name, x, y) in drawing order
        self.piece = None  # ((x, y) grip, (x, y) home)
        self.loose = []  # (x, y) grip of every loose piece, back to front
        self.underway = []  # level buttons showing the half-done badge
        self.spot = None  # a spot-the-difference board: see parse_spot
        # The scene builder: sticker centres, the background and the camera's frame as
        # (left, top, right, bottom).
        self.stickers = []
        self.background = None
        self.frame = None
        self.labels = {}  # button name -> its words (system dialogs only)
        self.refusals = {}  # element showing the refusal sign -> (x, y) of its mark
        # The gate's asked digits, the photo check sign, the parents' corner: what -> the rest
        # of its line ("gate asks" -> "3 0 7", "corner tab" -> "0 page 0 pictures 2", ...).
        self.notes = {}

    def labelled(self, words):
        """The point of the dialog button that reads `words`."""
        for name, label in self.labels.items():
            if label == words:
                return self.button(name)
        raise Failure("no button reading %r on %s (labels: %s)" % (words, self.name, self.labels))

    def button(self, name, index=0):
        found = [(x, y) for n, x, y in self.buttons if n == name]
        if len(found) <= index:
            raise Failure("no button %s on %s (buttons: %s)" % (name, self.name, ", ".join(n for n, _, _ in self.buttons)))
        return found[index]


def parse_spot(line, spot):
    """One "Trace: spot" line into the board's record: hearts, found, total, finished, picture
    (x0, y0, x1, y1: picture 1's box), differences and hints (points to tap), in window pixels."""
    if m := re.search(r"Trace: spot hearts (\d+) found (\d+) of (\d+)( finished)?", line):
        return {"hearts": int(m.group(1)), "found": int(m.group(2)), "total": int(m.group(3)),
                "finished": bool(m.group(4)), "picture": None, "differences": [], "hints": []}
    if spot is None:
        return None
    if m := re.search(r"Trace: spot picture (-?\d+) (-?\d+) (-?\d+) (-?\d+)", line):
        spot["picture"] = tuple(int(g) for g in m.groups())
    elif m := re.search(r"Trace: spot (difference|hint) (-?\d+) (-?\d+)", line):
        spot["differences" if m.group(1) == "difference" else "hints"].append((int(m.group(2)), int(m.group(3))))
    return spot


def parse_trace(text):
    """Every complete trace block in a log, oldest first."""
    screens, current = [], None
    for line in text.splitlines():
        m = re.search(r"Trace: screen (\w+), \d+ buttons, (\d+) pieces left", line)
        if m:
            current = Screen(m.group(1), int(m.group(2)))
        elif current is None:
            continue
        elif m := re.search(r"Trace: button (\S+) (-?\d+) (-?\d+)", line):
            current.buttons.append((m.group(1), int(m.group(2)), int(m.group(3))))
        elif m := re.search(r"Trace: piece (-?\d+) (-?\d+) home (-?\d+) (-?\d+)", line):
            v = [int(g) for g in m.groups()]
            current.piece = ((v[0], v[1]), (v[2], v[3]))
        elif m := re.search(r"Trace: loose (-?\d+) (-?\d+)", line):
            current.loose.append((int(m.group(1)), int(m.group(2))))
        elif m := re.search(r"Trace: underway (\S+)", line):
            current.underway.append(m.group(1))
        elif "Trace: spot " in line:
            current.spot = parse_spot(line, current.spot)
        elif m := re.search(r"Trace: sticker (-?\d+) (-?\d+)", line):
            current.stickers.append((int(m.group(1)), int(m.group(2))))
        elif m := re.search(r"Trace: (background|frame) (-?\d+) (-?\d+) (-?\d+) (-?\d+)", line):
            setattr(current, m.group(1), tuple(int(g) for g in m.groups()[1:]))
        elif m := re.search(r"Trace: label (\S+) (.*)$", line):
            current.labels[m.group(1)] = m.group(2)
        elif m := re.search(r"Trace: refusal (\S+) (-?\d+) (-?\d+)", line):
            current.refusals[m.group(1)] = (int(m.group(2)), int(m.group(3)))
        elif m := re.search(r"Trace: (gate asks|photo check|corner tab|corner stored|corner question) (.*)$", line):
            current.notes[m.group(1)] = m.group(2)
        elif "Trace: end" in line:
            screens.append(current)
            current = None
    return screens


class Game:
    """The puzzlebox binary in a window of the Xvfb display, played with X pointer events."""

    def __init__(self, build, display, data_dir, server_url, log_path, extra=(), env=None):
        self.display, self.log_path = display, log_path
        env = dict(os.environ, **(env or {}), DISPLAY=display, SDL_AUDIODRIVER="dummy")
        env.pop("PUZZLEBOX_DATA_DIR", None)
        self.log = open(log_path, "wb")
        self.process = start(
            [os.path.join(build, "puzzlebox"), "--data-dir", data_dir, "--content-server", server_url,
             "--size", "%dx%d" % (WIDTH, HEIGHT), "--trace", *extra],
            stdout=self.log, stderr=subprocess.STDOUT, env=env)
        self.seen = 0  # trace blocks already handed out
        self.dialogs = 0  # system dialogs answered
        def found():
            # A window found may be gone a moment later (one made and dropped while the game
            # starts): then it is looked for again.
            if not self.alive():
                return None
            windows = self.xdotool("search", "--onlyvisible", "--pid", str(self.process.pid), check=False)
            if not windows:
                return None
            shell = self.xdotool("getwindowgeometry", "--shell", windows.split()[0], check=False)
            return (windows.split()[0], shell) if "X=" in shell else None
        self.window, shell = wait_for("the game window", found)
        geometry = dict(line.split("=", 1) for line in shell.splitlines() if "=" in line)
        self.origin = (int(geometry["X"]), int(geometry["Y"]))

    def xdotool(self, *args, check=True):
        env = dict(os.environ, DISPLAY=self.display)
        done = subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True)
        if check and done.returncode != 0:
            raise Failure("xdotool %s: %s" % (" ".join(args), done.stderr.strip()))
        return done.stdout.strip() if done.returncode == 0 else ""

    def text(self):
        with open(self.log_path, encoding="utf-8", errors="replace") as f:
            return f.read()

    def alive(self):
        if self.process.poll() is not None:
            raise Failure("the game ended with %s:\n%s" % (self.process.returncode, self.text()[-3000:]))
        return True

    def next_screen(self, accept=lambda screen: True, what="a screen", timeout=DEADLINE, required=True):
        """The first trace block after those already seen that accept() takes; later ones stay
        unseen. Without required, None when none came in time."""
        def check():
            self.alive()
            screens = parse_trace(self.text())
            for i in range(self.seen, len(screens)):
                if accept(screens[i]):
                    self.seen = i + 1
                    return screens[i]
            return None
        try:
            return wait_for(what, check, timeout)
        except Failure:
            if required:
                raise
            return None

    def wait_screen(self, *names):
        """The next of the named screens. A system dialog met on the way (the notification
        permission question of a first start) is answered with its first choice, "Allow"."""
        while True:
            screen = self.next_screen(lambda s: s.name in names or s.name == "DIALOG", "screen " + "/".join(names))
            if screen.name in names:
                return screen
            self.dialogs += 1
            self.tap(screen.button("Button0"))

    # The X server delivers the events in the order sent; xdotool's --sync is left out because a
    # move to where the pointer already is would wait for a motion that never comes.
    def _at(self, point):
        return [str(self.origin[0] + point[0]), str(self.origin[1] + point[1])]

    def tap(self, point):
        self.xdotool("mousemove", *self._at(point), "mousedown", "1", "sleep", "0.05", "mouseup", "1")

    def back(self):
        """The back key: Escape, typed as an X key event into the window under the pointer."""
        self.xdotool("key", "Escape")

    def drag(self, start, end, steps=10):
        args = ["mousemove", *self._at(start), "sleep", "0.02", "mousedown", "1"]
        for k in range(1, steps + 1):
            point = (start[0] + (end[0] - start[0]) * k // steps, start[1] + (end[1] - start[1]) * k // steps)
            args += ["sleep", "0.02", "mousemove", *self._at(point)]
        self.xdotool(*args, "sleep", "0.05", "mouseup", "1")

    def terminate(self, timeout=DEADLINE):
        """SIGTERM, as a system shutting the app down; returns the exit code."""
        self.process.send_signal(signal.SIGTERM)
        try:
            return self.process.wait(timeout)
        finally:
            self.log.close()

    def stop(self):
        stop_process(self.process)
        if not self.log.closed:
            self.log.close()


def read_save(build, data_dir):
    """The save file as puzzlebox-tool shows it, with the completion progress decoded."""
    path = os.path.join(data_dir, "savedGame.dat")
    if not os.path.isfile(path):
        raise Failure("no save file in the data folder")
    shown = subprocess.run([os.path.join(build, "puzzlebox-tool"), "save", "show", path],
                           capture_output=True, text=True, check=True).stdout
    save = json.loads(shown)
    save["level_completed"] = json.loads(save["level_completed"])
    return save
