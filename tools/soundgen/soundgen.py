#!/usr/bin/env python3
"""Writes the game's placeholder sounds into assets/audio/ as small WAV files.

Mono, 16-bit, 22050 Hz. Effects are short, distinct tones and noises; the
three music clips are a few seconds long and loop without a click (every note
starts and ends at silence and the clip ends on a bar line). The output is the
same on every run: noise comes from a seeded generator.

    python3 tools/soundgen/soundgen.py [output folder]

Standard library only.
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050

# Equal-tempered pitch of a note name such as "C5" or "F#4".
_STEPS = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3,
          "G": -2, "G#": -1, "A": 0, "A#": 1, "B": 2}


def note(name):
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2 ** ((_STEPS[pitch] + 12 * (octave - 4)) / 12)


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def envelope(samples, attack=0.005, release=0.05):
    n = len(samples)
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    out = list(samples)
    for i in range(n):
        g = 1.0
        if i < a:
            g = i / a
        if n - i < r:
            g = min(g, (n - i) / r)
        out[i] *= g
    return out


def tone(freq, seconds, shape="sine", volume=0.6, bend=0.0, vibrato=0.0, decay=0.0):
    """One voice: freq may glide by `bend` (ratio over the note), wobble by `vibrato`."""
    n = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (1 + bend * i / max(n, 1)) * (1 + vibrato * math.sin(2 * math.pi * 6 * t))
        phase += 2 * math.pi * f / RATE
        if shape == "sine":
            v = math.sin(phase)
        elif shape == "square":
            v = 0.6 if math.sin(phase) >= 0 else -0.6
        elif shape == "triangle":
            v = 2 / math.pi * math.asin(math.sin(phase))
        else:  # a soft plucked string
            v = math.sin(phase) * 0.7 + math.sin(2 * phase) * 0.2 + math.sin(3 * phase) * 0.1
        g = math.exp(-decay * t) if decay else 1.0
        out.append(v * volume * g)
    return envelope(out)


def noise(seconds, volume=0.5, seed=1, low=0.0, high=1.0):
    """Filtered noise whose brightness sweeps from `low` to `high` (0..1)."""
    rng = random.Random(seed)
    n = int(seconds * RATE)
    out, last = [], 0.0
    for i in range(n):
        k = low + (high - low) * i / max(n, 1)
        last += (rng.uniform(-1, 1) - last) * max(0.02, k)
        out.append(last * volume)
    return envelope(out, 0.01, 0.1)


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def seq(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def arpeggio(names, step, shape="sine", volume=0.5, hold=1.0):
    return seq(*[tone(note(n), step * hold, shape, volume, decay=4) + silence(step * (1 - hold)) for n in names])


def melody(bars, beat, shape, volume):
    """bars: list of (note or None, beats)."""
    out = []
    for name, beats in bars:
        length = beat * beats
        if name is None:
            out.extend(silence(length))
        else:
            out.extend(tone(note(name), length, shape, volume, decay=1.5))
    return out


def music(lead, bass, beat, lead_shape, bass_shape):
    m = melody(lead, beat, lead_shape, 0.32)
    b = melody(bass, beat, bass_shape, 0.22)
    total = int(round(sum(x[1] for x in lead) * beat * RATE))
    out = mix(m, b)[:total]
    return out + [0.0] * (total - len(out))


def effects():
    return {
        "click_normal": tone(1800, 0.05, "triangle", 0.5, decay=40),
        "click_buy": seq(tone(note("B5"), 0.08, "square", 0.35), tone(note("E6"), 0.2, "square", 0.35, decay=8)),
        "click_open": tone(500, 0.14, "sine", 0.7, bend=1.5, decay=12),
        "click_cage": mix(tone(140, 0.12, "sine", 0.8, bend=-0.4, decay=25), noise(0.06, 0.3, seed=2)),
        "draw_item": arpeggio(["C6", "E6", "G6", "C7"], 0.09, "triangle", 0.45),
        "draw_effect": noise(0.6, 0.6, seed=3, low=0.05, high=0.9),
        "new_cat": seq(arpeggio(["G4", "C5", "E5"], 0.12, "square", 0.3),
                       tone(note("G5"), 0.45, "square", 0.3, decay=3)),
        "levelup": arpeggio(["C5", "E5", "G5", "C6", "E6", "G6"], 0.11, "triangle", 0.45),
        "cat_hechen": mix(tone(note("E5"), 0.4, "sine", 0.4, decay=6), tone(note("B5"), 0.4, "sine", 0.3, decay=6)),
        "cage_reward": seq(arpeggio(["E5", "G#5", "B5"], 0.1, "pluck", 0.5), tone(note("E6"), 0.3, "pluck", 0.5, decay=6)),
        # Three cats: a falling then rising cry at different pitches.
        "cat_01": tone(620, 0.35, "pluck", 0.5, bend=-0.35, vibrato=0.03, decay=2),
        "cat_02": tone(760, 0.3, "pluck", 0.5, bend=0.25, vibrato=0.04, decay=3),
        "cat_03": tone(520, 0.4, "pluck", 0.5, bend=-0.2, vibrato=0.05, decay=2),
    }


def songs():
    calm_lead = [("E5", 1), ("G5", 1), ("A5", 1), ("G5", 1), ("E5", 1), ("D5", 1), ("C5", 2),
                 ("D5", 1), ("E5", 1), ("G5", 1), ("E5", 1), ("D5", 2), (None, 2)]
    calm_bass = [("C3", 4), ("A2", 4), ("F2", 4), ("G2", 4)]
    simple_lead = [("C5", 1), ("E5", 1), ("G5", 2), ("A5", 1), ("G5", 1), ("E5", 2),
                   ("F5", 1), ("E5", 1), ("D5", 2), ("C5", 2), (None, 2)]
    simple_bass = [("C3", 4), ("F2", 4), ("G2", 4), ("C3", 4)]
    return {
        "bgm01": music(calm_lead, calm_bass, 60 / 100 / 2, "triangle", "sine"),
        "bgm02": music(simple_lead, simple_bass, 60 / 90 / 2, "sine", "triangle"),
        # The boosted version: the calm tune faster, an octave up in the lead.
        "double_bgm01": music([(n.replace("5", "6") if n else None, b) for n, b in calm_lead], calm_bass,
                              60 / 150 / 2, "square", "sine"),
    }


def write(path, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = min(1.0, 0.9 / peak) * 32767
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * scale)) for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets", "audio")
    os.makedirs(out, exist_ok=True)
    for name, samples in {**effects(), **songs()}.items():
        path = os.path.join(out, name + ".wav")
        write(path, samples)
        print(f"{name}.wav  {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
