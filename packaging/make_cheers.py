#!/usr/bin/env python3
"""Synthesises the cheer and jeer sounds the program ships.

Usage: make_cheers.py FOLDER

Writes short mono WAV files whose names start with "CJC" (cheers, played
after right answers) and "CJJ" (jeers, after wrong ones). Every sound is made
here from sine and square waves, so the same files come out on every build.
"""

import math
import os
import struct
import sys
import wave

RATE = 22050


def envelope(i, count, attack=0.01, release=0.08):
    """Fades a note in and out so that it does not click."""
    t = i / RATE
    length = count / RATE
    return min(1.0, t / attack, max(0.0, (length - t) / release))


def sine_note(frequency, seconds, volume=0.45):
    count = int(seconds * RATE)
    return [volume * envelope(i, count) * math.sin(2 * math.pi * frequency * i / RATE) for i in range(count)]


def chord(frequencies, seconds, volume=0.4):
    notes = [sine_note(f, seconds, volume / len(frequencies)) for f in frequencies]
    return [sum(samples) for samples in zip(*notes)]


def square_note(frequency, seconds, volume=0.25):
    count = int(seconds * RATE)
    return [volume * envelope(i, count) * (1.0 if math.sin(2 * math.pi * frequency * i / RATE) >= 0 else -1.0)
            for i in range(count)]


def slide(start, end, seconds, volume=0.4):
    """A tone gliding from one frequency to another."""
    count = int(seconds * RATE)
    samples = []
    phase = 0.0
    for i in range(count):
        frequency = start + (end - start) * i / count
        phase += 2 * math.pi * frequency / RATE
        samples.append(volume * envelope(i, count) * math.sin(phase))
    return samples


def rest(seconds):
    return [0.0] * int(seconds * RATE)


SOUNDS = {
    # Cheers: rising, bright.
    "CJCArpeggio.wav": sine_note(523.25, 0.12) + sine_note(659.25, 0.12) + sine_note(783.99, 0.12)
    + sine_note(1046.5, 0.3),
    "CJCChime.wav": chord([783.99, 1046.5, 1318.5], 0.6),
    "CJCFanfare.wav": sine_note(587.33, 0.1) + rest(0.03) + sine_note(587.33, 0.1) + rest(0.03)
    + chord([587.33, 739.99, 880.0], 0.45),
    # Jeers: falling, dull.
    "CJJBuzzer.wav": square_note(110.0, 0.45),
    "CJJSlide.wav": slide(440.0, 180.0, 0.6),
    "CJJTwoTones.wav": sine_note(349.23, 0.25) + rest(0.05) + sine_note(261.63, 0.45),
}


def write(path, samples):
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, samples in SOUNDS.items():
        write(os.path.join(folder, name), samples)


if __name__ == "__main__":
    main()
