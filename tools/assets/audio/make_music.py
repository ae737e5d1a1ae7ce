#!/usr/bin/python3
"""Composes the game's two background tunes as MIDI, renders them and encodes seamless OGG loops.

Tune 0 plays in the menus (bright, bouncy, C major, 120 bpm); during jigsaw play the game picks
one of two calm tunes for each puzzle (F major, 100 bpm, flute over harp; G major, 84 bpm,
vibraphone over nylon guitar). Each is 16 bars in an A A' B A'' form whose last bar leads back to the first.
The melodies come from a seeded generator over fixed chord progressions, so a rerun composes the
same notes. The MIDI holds the tune three times over; fluidsynth renders it with the General MIDI
soundfont, and the middle repetition is cut out sample-exactly: its start already carries the
reverb of the notes before it, so the loop joins without a seam (the reverb is added by sox over
the whole render; fluidsynth's own effects are off because they do not repeat exactly). A short
look-ahead limiter then sets every tune to the music's level in mix.py (RMS and peak before the
game's music volume), over the whole render too, so the cut keeps the join seamless.
Usage: make_music.py [OUTPUT_DIR]   (default: data/sounds). The soundfont is read at build
time only and never shipped.
Needs: python3-mido, python3-numpy, fluidsynth, fluid-soundfont-gm, sox, vorbis-tools (scripts/setup assets).
"""
import os
import random
import subprocess
import sys
import tempfile

import wave

import mido
import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import mix  # noqa: E402
from make_effects import limit, level  # noqa: E402

SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
RATE = 44100
TICKS = 480                      # ticks per beat
BAR = 4 * TICKS
EIGHTH = TICKS // 2
SERIAL = "20261224"
REPEATS = 3                      # rendered repetitions; the middle one becomes the loop

MAJOR = [0, 2, 4, 5, 7, 9, 11]

# Chords as scale degrees (0 = I) per bar, for the A, A', B and A'' phrases.
PROGRESSIONS = {
    "menu": [[0, 5, 3, 4], [0, 5, 1, 4], [3, 4, 2, 5], [0, 5, 3, 4]],
    "jigsaw": [[0, 3, 5, 4], [0, 3, 1, 4], [5, 3, 0, 4], [0, 3, 1, 4]],
    "jigsaw_2": [[0, 4, 5, 3], [0, 4, 1, 4], [3, 0, 5, 4], [0, 5, 3, 4]],
}

RHYTHMS = [  # in eighths, each adds up to one bar
    [2, 2, 2, 2], [1, 1, 2, 2, 2], [3, 1, 2, 2], [2, 1, 1, 4], [2, 2, 4], [1, 1, 1, 1, 2, 2],
]
CALM_RHYTHMS = [[4, 4], [2, 2, 4], [3, 1, 4], [2, 2, 2, 2], [6, 2]]


class Tune:
    def __init__(self, name, bpm, key, seed, instruments, melody_range, calm):
        self.name = name
        self.bpm = bpm
        self.key = key                       # MIDI note of the tonic in octave 4
        self.rng = random.Random(seed)
        self.instruments = instruments       # channel -> GM program
        self.low, self.high = melody_range
        self.calm = calm
        self.events = []                     # (tick, channel, note, velocity, length)
        self.cut_offset = 0                  # sixteenths after bar 1 where the loop is cut

    # --- pitch helpers
    def degree_note(self, degree, octave_shift=0):
        octave, step = divmod(degree, 7)
        return self.key + 12 * (octave + octave_shift) + MAJOR[step]

    def chord_notes(self, root_degree, octave_shift=0):
        return [self.degree_note(root_degree + i, octave_shift) for i in (0, 2, 4)]

    def scale_notes(self):
        notes = []
        for n in range(self.low, self.high + 1):
            if (n - self.key) % 12 in MAJOR:
                notes.append(n)
        return notes

    def note(self, tick, channel, pitch, velocity, length):
        self.events.append((tick, channel, pitch, velocity, length))

    # --- composition
    def melody_bar(self, chord, previous, ending=False):
        """One bar of melody over `chord`: a list of (eighths, pitch or None for a rest)."""
        rhythm = self.rng.choice(CALM_RHYTHMS if self.calm else RHYTHMS)
        if ending:
            rhythm = [2, 2, 4]
        scale = self.scale_notes()
        tones = [n for n in scale if (n - self.key) % 12 in
                 [(p - self.key) % 12 for p in self.chord_notes(chord)]]
        bar = []
        for i, length in enumerate(rhythm):
            if i == 0 or self.rng.random() < 0.35:
                # chord tone nearest to where the line is
                pitch = min(tones, key=lambda n: (abs(n - previous), self.rng.random()))
                if i == 0 and self.rng.random() < 0.4:
                    # now and then open the bar with a leap to the next chord tone, towards
                    # the middle of the range
                    middle = (self.low + self.high) // 2
                    pool = [n for n in tones if (n > pitch if previous < middle else n < pitch)]
                    if pool:
                        pitch = pool[0] if previous < middle else pool[-1]
            else:
                index = scale.index(min(scale, key=lambda n: abs(n - previous)))
                index += self.rng.choice([-2, -1, -1, 1, 1, 2])
                index = max(0, min(len(scale) - 1, index))
                pitch = scale[index]
            bar.append((length, pitch))
            previous = pitch
        if ending:
            # lead back to the start: end on the fifth of the dominant chord, held
            bar[-1] = (bar[-1][0], min(tones, key=lambda n: abs(n - previous)))
        return bar, previous

    def compose_melody(self):
        progression = PROGRESSIONS[self.name]
        previous = self.degree_note(4, 1)
        phrase_a = []
        for chord in progression[0]:
            bar, previous = self.melody_bar(chord, previous)
            phrase_a.append(bar)
        phrase_b = []
        for chord in progression[2]:
            bar, previous = self.melody_bar(chord, previous)
            phrase_b.append(bar)
        second_ending, previous = self.melody_bar(progression[1][3], phrase_a[2][-1][1])
        last_bar, _ = self.melody_bar(progression[3][3], phrase_a[2][-1][1], ending=True)
        bars = phrase_a + phrase_a[:3] + [second_ending] + phrase_b + phrase_a[:3] + [last_bar]
        # A' differs from A in its third bar too, on the ii chord
        bars[6], _ = self.melody_bar(progression[1][2], bars[5][-1][1])
        return bars

    def compose(self):
        progression = [c for phrase in PROGRESSIONS[self.name] for c in phrase]
        melody = self.compose_melody()
        for rep in range(REPEATS):
            start = rep * len(progression) * BAR
            for b, chord in enumerate(progression):
                t0 = start + b * BAR
                self.arrange_bar(t0, b, chord, melody[b])

    def arrange_bar(self, t0, b, chord, melody):
        t = t0
        for eighths, pitch in melody:
            length = eighths * EIGHTH
            if pitch is not None:
                accent = 100 if t == t0 else 84
                self.note(t, 0, pitch, accent - (12 if self.calm else 0), int(length * 0.92))
            t += length
        root = self.degree_note(chord, -2)
        chord_tones = self.chord_notes(chord, -1)
        if self.calm:
            # harp: a gentle broken chord in eighths; soft bass on beats 1 and 3
            pattern = [0, 1, 2, 1, 0, 1, 2, 1]
            for i, k in enumerate(pattern):
                pitch = chord_tones[k] + (12 if i in (2, 6) else 0)
                self.note(t0 + i * EIGHTH, 1, pitch, 58 if i % 2 else 66, EIGHTH * 2)
            self.note(t0, 2, root, 70, 2 * TICKS - 20)
            self.note(t0 + 2 * TICKS, 2, root + 7, 60, 2 * TICKS - 20)
            for i in range(8):      # shaker
                self.note(t0 + i * EIGHTH, 9, 70, 34 if i % 2 else 44, EIGHTH)
        else:
            # guitar on the off-beats, bouncing bass, a light kit
            for beat in range(4):
                for pitch in chord_tones:
                    self.note(t0 + beat * TICKS + EIGHTH, 1, pitch + 12, 62, EIGHTH - 30)
            bass = [root, root + 7, root + 12, root + 7]
            for beat, pitch in enumerate(bass):
                self.note(t0 + beat * TICKS, 2, pitch, 88 if beat == 0 else 74, TICKS - 60)
            for beat in range(4):
                self.note(t0 + beat * TICKS, 9, 36 if beat % 2 == 0 else 39, 72 if beat % 2 == 0 else 50, EIGHTH)
            for i in range(8):
                self.note(t0 + i * EIGHTH, 9, 82, 44 if i % 2 else 36, EIGHTH)
            if b % 4 == 3:          # a glockenspiel sparkle at the end of each phrase
                for i, k in enumerate([0, 1, 2]):
                    self.note(t0 + 3 * TICKS + i * EIGHTH // 1, 3, chord_tones[k] + 24, 54, EIGHTH)

    def loop_beats(self):
        return sum(len(p) for p in PROGRESSIONS[self.name]) * 4

    def write_midi(self, path):
        midi = mido.MidiFile(ticks_per_beat=TICKS)
        track = mido.MidiTrack()
        midi.tracks.append(track)
        track.append(mido.MetaMessage("set_tempo", tempo=mido.bpm2tempo(self.bpm), time=0))
        for channel, program in sorted(self.instruments.items()):
            if channel != 9:
                track.append(mido.Message("program_change", channel=channel, program=program, time=0))
            track.append(mido.Message("control_change", channel=channel, control=7,
                                      value=self.volumes.get(channel, 100), time=0))
        messages = []
        for tick, channel, pitch, velocity, length in self.events:
            messages.append((tick, 1, mido.Message("note_on", channel=channel, note=pitch, velocity=velocity)))
            messages.append((tick + length, 0, mido.Message("note_off", channel=channel, note=pitch, velocity=0)))
        messages.sort(key=lambda m: (m[0], m[1], m[2].channel, m[2].note))
        now = 0
        for tick, _, message in messages:
            track.append(message.copy(time=tick - now))
            now = tick
        # hold the file open for a while so the last repetition's tail is rendered too
        track.append(mido.MetaMessage("end_of_track", time=2 * TICKS))
        midi.save(path)


def render(tune, work, out):
    mid = os.path.join(work, tune.name + ".mid")
    wav = os.path.join(work, tune.name + ".wav")
    loop = os.path.join(work, tune.name + "_loop.wav")
    tune.write_midi(mid)
    # fluidsynth's own reverb and chorus modulate their delay lines, so two repetitions would not
    # render alike; they are off, and sox adds a plain reverb over the whole render instead.
    subprocess.run(["fluidsynth", "-ni", "-q", "-r", str(RATE), "-g", "0.6", "-R", "0", "-C", "0",
                    "-F", wav, "-T", "wav",
                    SOUNDFONT, mid], check=True, stdout=subprocess.DEVNULL)
    samples_per_beat = RATE * 60 // tune.bpm
    assert samples_per_beat * tune.bpm == RATE * 60, "tempo must give whole samples per beat"
    length = tune.loop_beats() * samples_per_beat
    wet = os.path.join(work, tune.name + "_wet.wav")
    subprocess.run(["sox", "-R", wav, "-b", "32", "-e", "floating-point", wet, "reverb", "30", "50", "70"],
                   check=True)
    whole = read_wav(wet)
    # the loop starts a little after the downbeat of bar 1 when the tune asks for it, so that the
    # join falls between two notes and not on the onset of a soft pluck
    start = length + tune.cut_offset * samples_per_beat // 4
    middle = slice(start, start + length)
    target_rms, target_peak = mix.FILE_LEVELS["music"]
    ceiling = mix.db_to_linear(target_peak - mix.ENCODER_MARGIN_DB)
    # the level is measured on the loop, the limiter runs over the whole render
    gain = level_gain(whole / np.abs(whole).max(), middle, target_rms, ceiling)
    cut = limit(whole / np.abs(whole).max() * mix.db_to_linear(gain), ceiling)[middle]
    write_wav(loop, cut)
    subprocess.run(["oggenc", "-Q", "-q", "3", "-s", SERIAL, "-o", out, loop], check=True)
    return length / RATE


def level_gain(x, middle, target_rms, ceiling):
    """The input gain (dB) that brings the limited loop to `target_rms`."""
    def rms_at(gain):
        y = limit(x[middle] * mix.db_to_linear(gain), ceiling)
        return mix.linear_to_db(float(np.sqrt(np.mean(y ** 2))))
    low, high = -20.0, 30.0
    for _ in range(18):   # the limited loop's RMS rises with the gain: bisection
        gain = (low + high) / 2
        if rms_at(gain) < target_rms:
            low = gain
        else:
            high = gain
    return (low + high) / 2


def read_wav(path):
    """A float WAV written by sox, as an array of (frames, channels)."""
    data = subprocess.run(["sox", path, "-t", "f32", "-"], check=True, capture_output=True).stdout
    channels = int(subprocess.run(["soxi", "-c", path], check=True, capture_output=True, text=True).stdout)
    return np.frombuffer(data, dtype="<f4").astype(float).reshape(-1, channels)


def write_wav(path, x):
    pcm = np.clip(np.round(x * 32767), -32767, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(x.shape[1])
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def tunes():
    menu = Tune("menu", 120, 60, seed=7, instruments={0: 12, 1: 24, 2: 32, 3: 9, 9: 0},
                melody_range=(67, 86), calm=False)
    menu.volumes = {0: 110, 1: 70, 2: 96, 3: 80, 9: 70}
    jigsaw = Tune("jigsaw", 100, 65, seed=11, instruments={0: 73, 1: 46, 2: 32, 9: 0},
                  melody_range=(70, 89), calm=True)
    jigsaw.volumes = {0: 96, 1: 92, 2: 84, 9: 50}
    jigsaw_2 = Tune("jigsaw_2", 84, 67, seed=23, instruments={0: 11, 1: 24, 2: 32, 9: 0},
                    melody_range=(71, 88), calm=True)
    jigsaw_2.volumes = {0: 100, 1: 88, 2: 80, 9: 44}
    jigsaw_2.cut_offset = 1
    return [menu, jigsaw, jigsaw_2]


def main():
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "data", "sounds")
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        for index, tune in enumerate(tunes()):
            tune.compose()
            seconds = render(tune, work, os.path.join(out, "music_%s.ogg" % tune.name))
            print("make_music: music %d (%s) %.1f s" % (index, tune.name, seconds))


if __name__ == "__main__":
    main()
