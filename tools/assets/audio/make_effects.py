#!/usr/bin/python3
"""Synthesises the game's sound effects and button clicks with sox, encodes them as OGG Vorbis.

Every effect is built from short synthesised tones and filtered noise; sox runs with -R
(repeatable noise) and oggenc with a fixed stream serial, so a rerun writes the same bytes.
Usage: make_effects.py [OUTPUT_DIR]   (default: data/sounds)
Needs: sox, vorbis-tools (scripts/setup assets).
"""
import os
import shutil
import subprocess
import sys
import tempfile

RATE = "44100"
SERIAL = "20261223"


def hz(note):
    """Frequency of a note name such as "C5" or "F#4" (equal temperament, A4 = 440 Hz)."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[note[0]]
    rest = note[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    semis += (int(rest) - 4) * 12
    return 440.0 * 2.0 ** (semis / 12.0)


class Builder:
    def __init__(self, work):
        self.work = work
        self.count = 0

    def part(self, *effects, synth):
        """One synthesised layer; returns its file."""
        self.count += 1
        path = os.path.join(self.work, "p%03d.wav" % self.count)
        cmd = ["sox", "-R", "-n", "-r", RATE, "-c", "1", "-b", "16", path, "synth"] + synth.split()
        cmd += " ".join(effects).split()
        subprocess.run(cmd, check=True)
        return path

    def mix(self, parts, out, *effects):
        self.count += 1
        path = os.path.join(self.work, "m%03d.wav" % self.count)
        if len(parts) == 1:
            cmd = ["sox", "-R", parts[0], path]
        else:
            cmd = ["sox", "-R", "-m"] + parts + [path]
        cmd += " ".join(effects).split()
        subprocess.run(cmd, check=True)
        shutil.move(path, out)
        return out


def chime(b, note, length, at=0.0, volume=1.0):
    """A bright chime: fundamental plus two quieter partials, each with its own decay."""
    f = hz(note)
    layers = [
        b.part("fade", "l", "0.003", str(length), str(length), "vol", str(0.60 * volume), "pad", str(at),
               synth="%s sine %.2f" % (length, f)),
        b.part("fade", "l", "0.003", str(length * 0.6), str(length * 0.6), "vol", str(0.25 * volume),
               "pad", str(at), synth="%s sine %.2f" % (length * 0.6, f * 2.0)),
        b.part("fade", "l", "0.002", str(length * 0.3), str(length * 0.3), "vol", str(0.12 * volume),
               "pad", str(at), synth="%s sine %.2f" % (length * 0.3, f * 3.01)),
    ]
    return layers


def effects(b, out):
    """Writes every effect as WAV into out; returns {name: wav path}."""
    made = {}

    def finish(name, parts, *extra):
        made[name] = b.mix(parts, os.path.join(out, name + ".wav"), *extra, "gain", "-n", "-3")

    # Effect 0 — a piece snaps into its place: a short wooden "tock" with a soft thump below.
    finish("snap", [
        b.part("fade", "q", "0.001", "0.09", "0.085", synth="0.09 sine 1250-520"),
        b.part("fade", "q", "0.001", "0.12", "0.11", "vol", "0.8", synth="0.12 sine 190-120"),
        b.part("fade", "q", "0", "0.015", "0.014", "lowpass", "3500", "vol", "0.5", synth="0.015 whitenoise"),
    ])

    # Effect 1 — a level is complete: a rising arpeggio ending on a ringing major chord.
    parts = []
    for i, note in enumerate(["C5", "E5", "G5", "C6"]):
        parts += chime(b, note, 0.45, at=0.11 * i, volume=0.9)
    for note in ["C5", "E5", "G5", "C6", "E6"]:
        parts += chime(b, note, 1.3, at=0.50, volume=0.55)
    finish("level_complete", parts, "pad", "0", "0.5", "reverb", "35", "50", "60")

    # Effect 2 — the reward is collected: a bright two-note "ding-ding".
    finish("collect", chime(b, "E6", 0.5) + chime(b, "B6", 0.8, at=0.12), "pad", "0", "0.3",
           "reverb", "30", "50", "50")

    # Effect 3 — a piece is picked up: a soft rising "bloop".
    finish("pick_up", [
        b.part("fade", "h", "0.006", "0.13", "0.07", synth="0.13 sine 330-780"),
        b.part("fade", "h", "0.006", "0.13", "0.07", "vol", "0.2", synth="0.13 sine 660-1560"),
    ])

    # Effect 4 — coins fly to the counter: a quick run of coin pings.
    parts = []
    for i, note in enumerate(["B5", "E6", "B5", "E6", "G#6", "B6", "E7"]):
        parts += chime(b, note, 0.22, at=0.1 * i, volume=0.8)
    finish("coin_flight", parts, "pad", "0", "0.2", "reverb", "20", "50", "40")

    # Effect 5 — waiting for the reward to be collected (looped): a gentle twinkle, 2 s long,
    # each note dying away before the loop point so that the loop has no seam.
    parts = []
    for i, note in enumerate(["C6", "G6", "E6", "G6", "D6", "G6", "E6", "B6"]):
        parts += chime(b, note, 0.24, at=0.25 * i + 0.002, volume=0.7 if i % 2 else 1.0)
    finish("reward_loop", parts, "pad", "0", "0.1", "trim", "0", "2.0")

    # Effect 6 — a bubbly pop.
    finish("pop", [b.part("fade", "q", "0.002", "0.09", "0.06", synth="0.09 sine 260-1100")])

    # Effect 7 — a soft whoosh.
    finish("whoosh", [b.part("fade", "h", "0.12", "0.45", "0.25", "bandpass", "1400", "1.2",
                             synth="0.45 pinknoise")])

    # Effect 8 — the camera shutter: two short mechanical clicks.
    click = "0.03 whitenoise"
    finish("camera_shutter", [
        b.part("fade", "q", "0", "0.03", "0.028", "bandpass", "2600", "0.8", synth=click),
        b.part("fade", "q", "0", "0.03", "0.028", "bandpass", "1800", "0.8", "vol", "0.8", "pad", "0.085",
               synth=click),
        b.part("fade", "q", "0.002", "0.05", "0.045", "vol", "0.4", "pad", "0.085", synth="0.05 sine 150-90"),
    ])

    # Effect 9 — a refusal (too few coins, no camera, nothing to pick, no room): two dull
    # knocks on a door, the second lower, with a soft body under each; nothing bright.
    knock = "0.11 sine 230-150"
    finish("refusal", [
        b.part("fade", "q", "0.001", "0.11", "0.1", synth=knock),
        b.part("fade", "q", "0", "0.02", "0.018", "lowpass", "1200", "vol", "0.5", synth="0.02 brownnoise"),
        b.part("fade", "q", "0.001", "0.14", "0.13", "pad", "0.17", synth="0.14 sine 185-110"),
        b.part("fade", "q", "0", "0.02", "0.018", "lowpass", "1000", "vol", "0.5", "pad", "0.17",
               synth="0.02 brownnoise"),
        b.part("fade", "q", "0.001", "0.14", "0.13", "vol", "0.3", "pad", "0.17", synth="0.14 sine 370-220"),
    ])

    # Button clicks: the default soft pop and two alternatives (wood block, bubble).
    finish("click", [
        b.part("fade", "q", "0.001", "0.06", "0.055", synth="0.06 sine 820-360"),
        b.part("fade", "q", "0", "0.008", "0.007", "lowpass", "4000", "vol", "0.3", synth="0.008 whitenoise"),
    ])
    finish("click_wood", [
        b.part("fade", "q", "0.001", "0.07", "0.065", synth="0.07 sine %.1f" % hz("A6")),
        b.part("fade", "q", "0.001", "0.04", "0.035", "vol", "0.4", synth="0.04 sine %.1f" % (hz("A6") * 2.7)),
    ])
    finish("click_bubble", [b.part("fade", "q", "0.002", "0.08", "0.05", synth="0.08 sine 300-1000")])
    return made


def encode(wav, ogg):
    subprocess.run(["oggenc", "-Q", "-q", "3", "-s", SERIAL, "-o", ogg, wav], check=True)


def main():
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "data", "sounds")
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        made = effects(Builder(work), work)
        for name, wav in sorted(made.items()):
            encode(wav, os.path.join(out, name + ".ogg"))
    print("make_effects: wrote %d effects to %s" % (len(made), out))


if __name__ == "__main__":
    main()
