#!/usr/bin/python3
"""Synthesises the game's sound effects and button clicks and encodes them as OGG Vorbis.

Every effect is layered: two or three partials (some inharmonic, as a bell or a wood block
has), a short filtered noise burst for the attack, each layer with its own envelope, a small
room made by convolution with a decaying noise tail. Then every effect is shaped the same way:
a soft limiter holds its crest factor, its loud part is set to the level of its group
(mix.py), it ends on a fade to exact silence and carries no silence after its last sound.

The levels in the files are the levels before the game's channel volumes (settings.json
"musicVolume", "effectsVolume"); mix.py holds both and check_mix.py measures the result.
Noise comes from a seeded generator and oggenc runs with a fixed stream serial, so a rerun
writes the same bytes.
Usage: make_effects.py [OUTPUT_DIR]   (default: data/sounds)
Needs: python3-numpy, vorbis-tools (scripts/setup assets).
"""
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import mix  # noqa: E402

RATE = mix.RATE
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


def seconds(n):
    return int(round(n * RATE))


def timeline(length):
    return np.arange(seconds(length)) / RATE


def envelope(length, attack, decay, sustain=0.0, release=None):
    """Attack (raised cosine), then an exponential decay with time constant `decay` towards
    `sustain`, and a raised-cosine release over the last `release` seconds down to zero."""
    t = timeline(length)
    env = sustain + (1.0 - sustain) * np.exp(-np.maximum(t - attack, 0.0) / decay)
    a = seconds(attack)
    if a > 0:
        env[:a] *= 0.5 - 0.5 * np.cos(np.pi * np.arange(a) / a)
    r = seconds(release if release is not None else min(0.02, length / 3))
    if r > 0:
        env[-r:] *= 0.5 + 0.5 * np.cos(np.pi * np.arange(1, r + 1) / r)
    return env


def tone(length, f0, f1=None, curve=1.0):
    """A sine sweeping from f0 to f1 (exponentially; curve > 1 sweeps late)."""
    t = timeline(length)
    if f1 is None or f1 == f0:
        freq = np.full_like(t, f0)
    else:
        x = (t / max(length, 1e-9)) ** curve
        freq = f0 * (f1 / f0) ** x
    phase = 2 * np.pi * np.cumsum(freq) / RATE
    return np.sin(phase)


def one_pole_lowpass(x, cutoff):
    a = np.exp(-2 * np.pi * cutoff / RATE)
    y = np.empty_like(x)
    acc = 0.0
    for i, v in enumerate(x):
        acc = (1 - a) * v + a * acc
        y[i] = acc
    return y


def band(x, low, high):
    """A gentle band of noise: the difference of two one-pole low-passes."""
    return one_pole_lowpass(x, high) - one_pole_lowpass(x, low)


class Synth:
    def __init__(self, seed):
        self.rng = np.random.default_rng(seed)

    def noise(self, length):
        return self.rng.standard_normal(seconds(length)) * 0.35

    def room(self, x, size, wet, circular=False):
        """Convolution with a decaying noise tail of `size` seconds (a small, smooth room)."""
        n = seconds(size)
        ir = self.rng.standard_normal(n) * np.exp(-np.arange(n) / (n / 6.0))
        ir = one_pole_lowpass(ir, 5000.0)
        ir /= np.sqrt(np.sum(ir ** 2))
        if circular:   # a loop: the tail that runs past the end comes back in at the start
            spectrum = np.fft.rfft(x) * np.fft.rfft(ir, len(x))
            tail = np.fft.irfft(spectrum, len(x))
        else:
            size_fft = 1 << int(np.ceil(np.log2(len(x) + n)))
            tail = np.fft.irfft(np.fft.rfft(x, size_fft) * np.fft.rfft(ir, size_fft), size_fft)[:len(x) + n]
            x = np.concatenate([x, np.zeros(n)])
        return x + wet * tail


def place(parts, total=None):
    """Mixes (start seconds, signal) pairs into one signal."""
    end = max(seconds(at) + len(sig) for at, sig in parts)
    out = np.zeros(max(end, seconds(total) if total else 0))
    for at, sig in parts:
        i = seconds(at)
        out[i:i + len(sig)] += sig
    return out


def bell(length, f, bright=1.0):
    """A bell or chime: fundamental, octave and two inharmonic partials, each decaying faster."""
    partials = [(1.0, 1.0, 0.55), (2.0, 0.42, 0.30), (3.01, 0.20 * bright, 0.16), (4.17, 0.10 * bright, 0.09)]
    out = np.zeros(seconds(length))
    for ratio, level, decay in partials:
        if f * ratio > 16000:
            continue
        out += level * tone(length, f * ratio) * envelope(length, 0.003, decay * length, release=0.03)
    return out


def pad(length, notes, attack=0.06, release=0.35):
    """A warm held chord under a celebration: two partials a note, a slow vibrato, a slow
    attack and a long release, so the bells ring over a body instead of over silence."""
    t = timeline(length)
    out = np.zeros(len(t))
    for k, note in enumerate(notes):
        f = hz(note)
        wobble = 1.0 + 0.003 * np.sin(2 * np.pi * (5.0 + 0.3 * k) * t)
        phase = 2 * np.pi * np.cumsum(f * wobble) / RATE
        out += np.sin(phase) + 0.3 * np.sin(2 * phase)
    return out / len(notes) * envelope(length, attack, 4.0 * length, release=release)


# [SECTION] the effects

def snap(s):
    # A piece snaps into its place: a wooden tock (two inharmonic partials falling in pitch),
    # a soft thump under it and a click of noise at the attack.
    n = 0.13
    body = tone(n, 1250, 560) * envelope(n, 0.001, 0.04)
    body += 0.45 * tone(n, 2950, 1400) * envelope(n, 0.001, 0.015)
    thump = 0.7 * tone(n, 190, 120) * envelope(n, 0.002, 0.05)
    click = 0.5 * band(s.noise(0.02), 1500, 6000) * envelope(0.02, 0.0005, 0.004)
    return s.room(place([(0, body + thump), (0, click)]), 0.12, 0.15)


def pick_up(s):
    # A piece is picked up: a soft rising bloop with its octave and a breath of noise.
    n = 0.15
    body = tone(n, 330, 780, 0.8) * envelope(n, 0.006, 0.06)
    body += 0.25 * tone(n, 660, 1560, 0.8) * envelope(n, 0.006, 0.035)
    breath = 0.25 * band(s.noise(0.05), 800, 3000) * envelope(0.05, 0.004, 0.015)
    return s.room(place([(0, body), (0, breath)]), 0.1, 0.12)


def pop(s):
    # A bubbly pop: a fast upward sweep, a fifth above it and a wet crackle of noise.
    n = 0.11
    body = tone(n, 260, 1100, 0.6) * envelope(n, 0.002, 0.03)
    body += 0.3 * tone(n, 390, 1650, 0.6) * envelope(n, 0.002, 0.02)
    crackle = 0.35 * band(s.noise(0.015), 2000, 7000) * envelope(0.015, 0.0005, 0.004)
    return s.room(place([(0, body), (0.004, crackle)]), 0.08, 0.12)


def whoosh(s):
    # A soft whoosh: noise whose band rises and falls, a faint tone sliding under it.
    n = 0.42
    noise = s.noise(n)
    low = band(noise, 300, 1200)
    high = band(noise, 1200, 4000)
    t = timeline(n) / n
    swell = np.sin(np.pi * t) ** 1.5
    air = (low * (1 - t) + high * t) * swell * envelope(n, 0.05, 10.0, release=0.08)
    slide = 0.15 * tone(n, 300, 600) * swell * envelope(n, 0.05, 10.0, release=0.08)
    return air * 2.2 + slide


def camera_shutter(s):
    # The camera shutter: two short mechanical clicks with a low thump, then a small room.
    def click(low, high, level):
        return level * band(s.noise(0.035), low, high) * envelope(0.035, 0.0005, 0.006)
    thump = 0.5 * tone(0.06, 150, 90) * envelope(0.06, 0.002, 0.015)
    whirr = 0.35 * band(s.noise(0.07), 600, 2500) * (0.6 + 0.4 * np.sin(2 * np.pi * 90 * timeline(0.07)))
    whirr *= envelope(0.07, 0.01, 1.0, release=0.02)
    dry = place([(0, click(1800, 6000, 1.0)), (0.01, whirr), (0.065, click(1200, 4500, 0.8)), (0.065, thump)])
    return s.room(dry, 0.12, 0.2)


def click(s):
    # The default button click: a soft pop falling in pitch, its twelfth and a tick of noise.
    n = 0.07
    body = tone(n, 820, 360) * envelope(n, 0.001, 0.018)
    body += 0.2 * tone(n, 2460, 1080) * envelope(n, 0.001, 0.008)
    tick = 0.3 * band(s.noise(0.01), 2000, 7000) * envelope(0.01, 0.0003, 0.002)
    return s.room(place([(0, body), (0, tick)]), 0.06, 0.1)


def click_wood(s):
    # A wood block: three inharmonic partials of A6, the high ones dying first.
    n = 0.1
    f = hz("A6")
    body = tone(n, f) * envelope(n, 0.001, 0.03)
    body += 0.4 * tone(n, f * 2.76) * envelope(n, 0.001, 0.008)
    body += 0.15 * tone(n, f * 5.4) * envelope(n, 0.001, 0.004)
    tick = 0.25 * band(s.noise(0.008), 3000, 8000) * envelope(0.008, 0.0003, 0.002)
    return s.room(place([(0, body), (0, tick)]), 0.06, 0.1)


def click_bubble(s):
    # A bubble: a sweep up with its octave, a drop of noise at the start.
    n = 0.09
    body = tone(n, 300, 1000, 0.7) * envelope(n, 0.002, 0.03)
    body += 0.2 * tone(n, 600, 2000, 0.7) * envelope(n, 0.002, 0.015)
    drop = 0.2 * band(s.noise(0.01), 1500, 5000) * envelope(0.01, 0.0005, 0.003)
    return s.room(place([(0, body), (0, drop)]), 0.06, 0.1)


def sparkle(s, length, count, low, high, at=0.0):
    """Glittering high bells scattered over `length` seconds: a shimmer above a chord."""
    parts = []
    notes = [hz(n) for n in ("C7", "E7", "G7", "A7", "D7")]
    for i in range(count):
        t = at + length * (i + s.rng.random() * 0.6) / count
        f = notes[int(s.rng.integers(len(notes)))]
        parts.append((t, (low + (high - low) * s.rng.random()) * bell(0.25, f, bright=0.5)))
    return parts


def level_complete(s):
    # A level is complete: a rising arpeggio of bells, then a ringing major chord with a
    # sparkle of high bells and a swell of bright noise, in a room.
    parts = [(0.11 * i, 0.8 * bell(0.5, hz(n))) for i, n in enumerate(["C5", "E5", "G5", "C6"])]
    chord = sum(0.45 * bell(1.4, hz(n)) for n in ["C5", "E5", "G5", "C6", "E6"])
    parts.append((0.46, chord))
    parts.append((0.0, 0.5 * pad(0.46, ["C4", "G4"], attack=0.05, release=0.1)))
    parts.append((0.44, 0.55 * pad(1.45, ["C4", "E4", "G4", "C5"], attack=0.04, release=0.8)))
    swell = 0.35 * band(s.noise(0.5), 3000, 9000) * envelope(0.5, 0.01, 0.12)
    parts.append((0.44, swell))
    parts += sparkle(s, 0.9, 9, 0.15, 0.3, at=0.5)
    return s.room(place(parts), 0.6, 0.3)


def collect(s):
    # The reward is collected: a bright two-note ding-ding over a small burst of glitter.
    parts = [(0.0, bell(0.45, hz("E6"))), (0.11, bell(0.75, hz("B6"))), (0.11, 0.5 * bell(0.75, hz("E6")))]
    parts.append((0.0, 0.45 * pad(0.85, ["E5", "B5", "E6"], attack=0.02, release=0.5)))
    parts.append((0.0, 0.4 * band(s.noise(0.2), 4000, 10000) * envelope(0.2, 0.003, 0.05)))
    parts += sparkle(s, 0.35, 4, 0.12, 0.22, at=0.15)
    return s.room(place(parts), 0.35, 0.25)


def coin_flight(s):
    # Coins fly to the counter: a quick run of coin pings, each with a metallic tick.
    parts = []
    for i, n in enumerate(["B5", "E6", "B5", "E6", "G#6", "B6", "E7"]):
        parts.append((0.09 * i, 0.8 * bell(0.35, hz(n), bright=1.4)))
        parts.append((0.09 * i, 0.2 * band(s.noise(0.01), 4000, 10000) * envelope(0.01, 0.0003, 0.002)))
    parts.append((0.0, 0.4 * pad(0.8, ["E5", "B5"], attack=0.03, release=0.4)))
    return s.room(place(parts), 0.25, 0.2)


def reward_loop(s):
    # Waiting for the reward to be collected (looped, 2 s): a gentle twinkle. The room is
    # circular, so the tail of the last notes rings on into the start of the next round and
    # the loop has neither a seam nor a gap.
    parts = []
    for i, n in enumerate(["C6", "G6", "E6", "G6", "D6", "G6", "E6", "B6"]):
        parts.append((0.25 * i, (0.7 if i % 2 else 1.0) * bell(0.4, hz(n))))
    dry = place(parts)
    total = seconds(2.0)
    loop = np.zeros(total)
    for i in range(0, len(dry), total):   # notes that run past the end come back at the start
        piece = dry[i:i + total]
        loop[:len(piece)] += piece
    return s.room(loop, 0.4, 0.3, circular=True)


def refusal(s):
    # A refusal (too few coins, no camera, nothing to pick, no room): two dull knocks on a
    # door, the second lower, each with a soft thud of low noise; nothing bright.
    def knock(f0, f1, n):
        body = tone(n, f0, f1) * envelope(n, 0.001, n / 3)
        body += 0.3 * tone(n, f0 * 1.6, f1 * 1.6) * envelope(n, 0.001, n / 6)
        thud = 0.5 * band(s.noise(0.02), 80, 1200) * envelope(0.02, 0.0005, 0.006)
        return place([(0, body), (0, thud)])
    return s.room(place([(0, knock(230, 150, 0.11)), (0.17, knock(185, 110, 0.14))]), 0.1, 0.12)


EFFECTS = {
    "snap": snap, "pick_up": pick_up, "pop": pop, "whoosh": whoosh, "camera_shutter": camera_shutter,
    "click": click, "click_wood": click_wood, "click_bubble": click_bubble,
    "level_complete": level_complete, "collect": collect, "coin_flight": coin_flight, "reward_loop": reward_loop,
    "refusal": refusal,
}


# [SECTION] shaping and levels

def limit(x, ceiling, hold=0.004):
    """Lowers the gain smoothly wherever |x| would pass `ceiling`: a look-ahead limiter whose
    gain is the running minimum over +-`hold` seconds, smoothed over the same span so that it
    never clicks (the smoothed gain still sits under the need at every peak)."""
    need = np.minimum(1.0, ceiling / np.maximum(np.abs(x), 1e-12))
    if x.ndim == 2:
        need = need.min(axis=1)
    width = seconds(hold)
    padded = np.pad(need, width, mode="edge")
    gain = np.lib.stride_tricks.sliding_window_view(padded, 2 * width + 1).min(axis=1)
    kernel = np.hanning(2 * width + 3)[1:-1]
    kernel /= kernel.sum()
    gain = np.convolve(np.pad(gain, width, mode="edge"), kernel, mode="valid")
    return x * (gain if x.ndim == 1 else gain[:, None])


def level(x, target_rms, ceiling, loud_rms):
    """The input gain (dB, in 0.25 dB steps) that brings the limited sound's loud part to
    `target_rms`, or failing that the one that comes closest; returns the limited sound."""
    best = None
    for step in range(0, 161):
        y = limit(x * mix.db_to_linear(-30.0 + 0.25 * step), ceiling)
        rms = loud_rms(y)
        if best is None or rms > best[0]:
            best = (rms, y)
        if rms >= target_rms:
            return y * mix.db_to_linear(target_rms - rms)
    return best[1]


def trim_tail(x):
    """Cuts what follows the last sound louder than -56 dBFS and fades the last 10 ms to zero."""
    loud = np.nonzero(np.abs(x) > mix.db_to_linear(-56))[0]
    end = int(loud[-1]) + 1 if len(loud) else len(x)
    x = x[:end].copy()
    fade = min(seconds(0.01), len(x))
    x[-fade:] *= 0.5 + 0.5 * np.cos(np.pi * np.arange(1, fade + 1) / fade)
    return x


def shape(name, x):
    """Sets the loud part to its group's level under its group's peak ceiling."""
    group = mix.group_of(name)
    target_rms, target_peak = mix.FILE_LEVELS[group]
    ceiling = mix.db_to_linear(target_peak - mix.ENCODER_MARGIN_DB)
    looped = name in mix.LOOPED_EFFECTS
    if not looped:
        x = trim_tail(x)
    if looped:   # limited as it plays: round and round, so the gain at the end meets the start's
        n = len(x)
        x = np.tile(x, 3)
        x = level(x / np.abs(x).max(), target_rms, ceiling, lambda y: mix.loud_rms_db(y[n:2 * n]))[n:2 * n]
    else:
        x = level(x / np.abs(x).max(), target_rms, ceiling, mix.loud_rms_db)
    if not looped:
        x = trim_tail(x)
    return x


def write_wav(path, x):
    pcm = np.clip(np.round(x * 32767), -32767, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def encode(wav, ogg):
    subprocess.run(["oggenc", "-Q", "-q", "4", "-s", SERIAL, "-o", ogg, wav], check=True)


# Each effect's noise seed, fixed per effect so that adding one never changes another.
SEEDS = {"camera_shutter": 1000, "click": 1001, "click_bubble": 1002, "click_wood": 1003, "coin_flight": 1004,
         "collect": 1005, "level_complete": 1006, "pick_up": 1007, "pop": 1008, "reward_loop": 1009, "snap": 1010,
         "whoosh": 1011, "refusal": 1012}


def main():
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "data", "sounds")
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        for name, make in sorted(EFFECTS.items()):
            x = shape(name, make(Synth(SEEDS[name])))
            wav = os.path.join(work, name + ".wav")
            write_wav(wav, x)
            encode(wav, os.path.join(out, name + ".ogg"))
    print("make_effects: wrote %d effects to %s" % (len(EFFECTS), out))


if __name__ == "__main__":
    main()
