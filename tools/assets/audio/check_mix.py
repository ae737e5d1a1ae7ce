#!/usr/bin/python3
"""Measures the game's mix with sox, as the game plays it, and fails on any fault.

  /usr/bin/python3 tools/assets/audio/check_mix.py [--data DIR]

Every sound the sound catalogue names is decoded by sox and scaled by its channel volume from
settings.json ("musicVolume" on music, "effectsVolume" on the rest, in SDL_mixer's steps of
1/128). Then:
  - the RMS of its loud part (sox stats on the part within 12 dB of its peak) must sit within
    1 dB of its group's level in mix.py: music -24, taps and picks -18, celebrations -12;
  - overlaps are rendered with `sox -m`: every tune with every effect, and every tune with a
    celebration and a tap together, each at eight places along the tune; the peak of every
    rendered overlap must stay at or under -1 dBFS;
  - an effect must start and end without a click (its first sample and its last millisecond
    under -40 dBFS) and carry no more than 50 ms after its last sound louder than -60 dBFS;
  - a loop (music, the reward wait) must join without a click: the step from its last sample
    to its first no larger than the largest step inside it.
Prints one line a sound and a summary; the exit status is 1 on any fault.
Needs: sox with Vorbis (scripts/setup assets), python3-numpy.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import mix  # noqa: E402

OFFSETS = 8


def sox_stats(*inputs, effects=()):
    """sox's stats of the overall signal: {name: value} (for example "Pk lev dB")."""
    run = subprocess.run(["sox"] + list(inputs) + ["-n"] + list(effects) + ["stats"], capture_output=True,
                         text=True, check=True)
    stats = {}
    # with several channels sox prints the overall figure first: the first number of each line
    for line in run.stderr.splitlines():
        fields = line.split()
        for i in range(len(fields)):
            try:
                value = float(fields[i])
            except ValueError:
                continue
            stats[" ".join(fields[:i])] = value
            break
    return stats


def decode(path, volume, work, name):
    """The sound as 2-channel float WAV at the mixer's rate, scaled by its channel volume."""
    out = os.path.join(work, name + ".wav")
    subprocess.run(["sox", "-v", "%.6f" % volume, path, "-r", str(mix.RATE), "-c", "2", "-b", "32",
                    "-e", "floating-point", out], check=True)
    return out


def samples(wav):
    data = subprocess.run(["sox", wav, "-t", "f32", "-c", "1", "-"], capture_output=True, check=True).stdout
    return np.frombuffer(data, dtype="<f4").astype(float)


def loud_rms(wav):
    """sox's RMS of the loud part (the samples from the first to the last within 12 dB of the
    peak) and the peak, both dBFS."""
    x = samples(wav)
    a = np.abs(x)
    loud = np.nonzero(a >= a.max() * mix.db_to_linear(-mix.LOUD_PART_DB))[0]
    stats = sox_stats(wav, effects=["trim", "%ds" % loud[0], "=%ds" % (loud[-1] + 1)])
    return stats["RMS lev dB"], sox_stats(wav)["Pk lev dB"]


def catalogue(data):
    with open(os.path.join(data, "catalogues", "sounds.json"), encoding="utf-8") as f:
        cat = json.load(f)
    music = []
    for entry in cat["music"]:
        music += entry if isinstance(entry, list) else [entry]
    effects = list(cat["effects"]) + [cat["click"]] + list(cat["altClicks"])
    return music, effects


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--data", default=os.path.join(mix.ROOT, "data"))
    args = ap.parse_args()
    music_volume, effects_volume = mix.settings_volumes()
    music, effects = catalogue(args.data)
    faults = []
    with tempfile.TemporaryDirectory() as work:
        decoded = {}
        print("%-22s %-12s %9s %9s %9s %8s" % ("sound", "group", "RMS dB", "target", "peak dB", "length"))
        for rel in music + effects:
            name = os.path.splitext(os.path.basename(rel))[0]
            group = mix.group_of(name)
            wav = decode(os.path.join(args.data, rel), music_volume if group == "music" else effects_volume,
                         work, name)
            decoded[name] = wav
            if group == "music":   # a loop is loud all through
                stats = sox_stats(wav)
                rms, peak = stats["RMS lev dB"], stats["Pk lev dB"]
            else:
                rms, peak = loud_rms(wav)
            target = mix.MIXED_LEVELS[group][0]
            x = samples(wav)
            print("%-22s %-12s %9.2f %9.1f %9.2f %7.2fs" % (name, group, rms, target, peak, len(x) / mix.RATE))
            if abs(rms - target) > mix.TOLERANCE_DB:
                faults.append("%s: loud part at %.2f dB RMS, its group's level is %.1f" % (name, rms, target))
            looped = group == "music" or name in mix.LOOPED_EFFECTS
            if looped:
                steps = np.abs(np.diff(x))
                join = abs(x[0] - x[-1])
                if join > steps.max():
                    faults.append("%s: the loop jumps by %.4f at its join (largest step inside %.4f)"
                                  % (name, join, steps.max()))
            else:
                edge = int(mix.RATE * 0.001)
                for where, part in (("start", x[:1]), ("end", x[-edge:])):
                    level = mix.linear_to_db(np.abs(part).max())
                    if level > -40.0:
                        faults.append("%s: clicks at its %s (%.1f dBFS in its %s)"
                                      % (name, where, level, "first sample" if where == "start" else "last millisecond"))
                sounding = np.nonzero(np.abs(x) > mix.db_to_linear(-60.0))[0]
                tail = (len(x) - 1 - sounding[-1]) / mix.RATE if len(sounding) else len(x) / mix.RATE
                if tail > mix.MAX_TRAILING_SILENCE:
                    faults.append("%s: %.0f ms of silence after its last sound" % (name, tail * 1000))

        # overlaps: rendered by sox, measured by sox
        worst = (-200.0, "")
        tunes = [os.path.splitext(os.path.basename(r))[0] for r in music]
        fx = [os.path.splitext(os.path.basename(r))[0] for r in effects]
        celebrations = [n for n in fx if mix.group_of(n) == "celebration"]
        taps = [n for n in fx if mix.group_of(n) == "tap"]
        combos = [[e] for e in fx] + [[c, t] for c in celebrations for t in taps[:4]]
        count = 0
        for tune in tunes:
            length = len(samples(decoded[tune])) / mix.RATE
            for k, combo in enumerate(combos):
                for i in range(OFFSETS):
                    at = (length - 3.0) * ((i + 0.37 * k) % OFFSETS) / OFFSETS
                    piece = os.path.join(work, "piece.wav")
                    subprocess.run(["sox", decoded[tune], piece, "trim", "%.3f" % at, "3"], check=True)
                    inputs = ["-m", piece]
                    for j, effect in enumerate(combo):
                        shifted = os.path.join(work, "shift%d.wav" % j)
                        subprocess.run(["sox", decoded[effect], shifted, "pad", "%.3f" % (0.013 * j)], check=True)
                        inputs.append(shifted)
                    peak = sox_stats(*inputs)["Pk lev dB"]
                    count += 1
                    if peak > worst[0]:
                        worst = (peak, "%s at %.2f s with %s" % (tune, at, " + ".join(combo)))
        print("overlaps rendered: %d; loudest peak %.2f dBFS (%s)" % (count, worst[0], worst[1]))
        if worst[0] > mix.OVERLAP_PEAK_DB:
            faults.append("an overlap peaks at %.2f dBFS (%s)" % worst)
    for fault in faults:
        print("FAULT: " + fault)
    print("check_mix: %s" % ("%d faults" % len(faults) if faults else "the mix is balanced"))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
