"""The game's mix: which sound belongs to which group, the level each group must reach once the
game's channel volumes apply, and the levels the files are made at to get there.

Levels are dBFS. "RMS" is the RMS of a sound's loud part: from its first to its last sample
within 20 dB of its peak (the whole of a music loop). After mixing:
  music        -24 dB RMS  (settings.json "musicVolume" on the music channel)
  taps, picks  -18 dB RMS  ("effectsVolume" on every effect channel)
  celebrations -12 dB RMS  (the same volume: they stand 12 dB above the music)
and the peaks are held so that any overlap of the music with effects stays under -1 dBFS.
check_mix.py measures all of it with sox; tests/assets/sounds_test.cpp holds the files to it.
"""
import json
import math
import os

import numpy as np

RATE = 44100
ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))

# The mixed levels: (loud-part RMS, highest peak), dBFS.
MIXED_LEVELS = {
    "music": (-24.0, -15.5),
    "tap": (-18.0, -7.5),
    "celebration": (-12.0, -3.2),
}
TOLERANCE_DB = 1.0          # how far a measured RMS may sit from its group's level
OVERLAP_PEAK_DB = -1.0      # the ceiling of every overlap
LOUD_PART_DB = 12.0         # the loud part: samples within this of the peak
ENCODER_MARGIN_DB = 1.0     # files are limited this far under their peak: Vorbis overshoots a little
MAX_TRAILING_SILENCE = 0.05  # seconds after the last sound louder than -60 dBFS

CELEBRATIONS = {"level_complete", "collect", "coin_flight", "reward_loop"}
LOOPED_EFFECTS = {"reward_loop"}


def settings_volumes():
    """(musicVolume, effectsVolume) from data/settings.json, as SDL_mixer applies them
    (volumes are whole steps of 1/128)."""
    with open(os.path.join(ROOT, "data", "settings.json"), encoding="utf-8") as f:
        settings = json.load(f)

    def steps(v):
        return round(max(0.0, min(1.0, float(v))) * 128) / 128
    return steps(settings.get("musicVolume", 1.0)), steps(settings.get("effectsVolume", 1.0))


def group_of(name):
    if name.startswith("music_"):
        return "music"
    return "celebration" if name in CELEBRATIONS else "tap"


def db_to_linear(db):
    return 10.0 ** (db / 20.0)


def linear_to_db(x):
    return 20.0 * math.log10(max(x, 1e-12))


def channel_gain_db(group):
    music, effects = settings_volumes()
    return linear_to_db(music if group == "music" else effects)


# The levels the files are made at: the mixed levels less the channel's gain.
FILE_LEVELS = {g: (rms - channel_gain_db(g), peak - channel_gain_db(g)) for g, (rms, peak) in MIXED_LEVELS.items()}


def loud_part(x):
    a = np.abs(x) if x.ndim == 1 else np.abs(x).max(axis=1)
    peak = a.max()
    loud = np.nonzero(a >= peak * db_to_linear(-LOUD_PART_DB))[0]
    return x[loud[0]:loud[-1] + 1]


def loud_rms_db(x):
    part = loud_part(x)
    return linear_to_db(float(np.sqrt(np.mean(part.astype(float) ** 2))))
