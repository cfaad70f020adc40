#!/usr/bin/env python3
"""Synthesizes the game's sound effects and its music loop into assets/sounds/.

Everything is made from sine tables, filtered noise and envelopes with the standard
library only; the noise comes from random generators with fixed seeds, so every run
makes the same sounds. Effects are 44.1 kHz mono, the music 22.05 kHz mono, synthesized
at 16 bits and shipped as Ogg Vorbis (oggenc from Debian's vorbis-tools, with a fixed
stream serial, so the same oggenc writes the same bytes): a phone downloads the page's
sounds, and Vorbis is a tenth of the size of WAV at no audible loss. --wav writes the
16-bit originals instead, to listen to or compare with.
The clip table that maps sound keys to these files is assets/settings/AudioDB.json.
"""

import argparse
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import wave

SFX_RATE = 44100
MUSIC_RATE = 22050
TABLE_SIZE = 4096
# Vorbis quality (-1 to 10): 4 keeps the effects' clicks and noise bursts clean; the music
# is mostly soft pads, for which 3 is transparent.
SFX_QUALITY = 4
MUSIC_QUALITY = 3


def db(value):
    return 10.0 ** (value / 20.0)


def note(name):
    """Frequency of a note such as 'C4', 'F#3' or 'Bb5' (A4 = 440 Hz)."""
    semitones = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semitones, rest = semitones + 1, rest[1:]
    elif rest.startswith("b"):
        semitones, rest = semitones - 1, rest[1:]
    return 440.0 * 2.0 ** ((semitones + 12 * (int(rest) - 4)) / 12.0)


def make_table(partials):
    """One cycle of a tone made of (harmonic, level) partials."""
    table = [0.0] * (TABLE_SIZE + 1)
    for i in range(TABLE_SIZE):
        phase = 2.0 * math.pi * i / TABLE_SIZE
        table[i] = sum(level * math.sin(harmonic * phase) for harmonic, level in partials)
    table[TABLE_SIZE] = table[0]
    return table


SINE = make_table([(1, 1.0)])
BELL_LOW = make_table([(1, 1.0), (2, 0.35), (3, 0.12)])
SOFT_TRIANGLE = make_table([(1, 1.0), (3, -1.0 / 9), (5, 1.0 / 25)])
PAD = make_table([(1, 1.0), (2, 0.32), (3, 0.14), (4, 0.05)])


def tone(buffer, rate, start, length, freq, level, table=SINE, attack=0.004, decay=None,
         release=0.01, glide_to=None, vibrato=0.0, wrap=False):
    """Adds one tone into `buffer` from `start` seconds for `length` seconds.

    The envelope rises over `attack`, falls exponentially with time constant `decay`
    (None holds it) and fades out over the last `release` seconds. `glide_to` slides the
    pitch exponentially to another frequency. With `wrap`, samples past the end land at
    the start of the buffer, which keeps a loop seamless.
    """
    n = int(length * rate)
    first = int(round(start * rate))
    size = len(buffer)
    phase = 0.0
    attack_n = max(1, int(attack * rate))
    release_n = max(1, int(release * rate))
    decay_step = math.exp(-1.0 / (decay * rate)) if decay else 1.0
    gain = level
    ratio = (glide_to / freq) ** (1.0 / n) if glide_to else 1.0
    step = freq * TABLE_SIZE / rate
    vibrato_step = 2.0 * math.pi * 5.0 / rate
    for i in range(n):
        index = first + i
        if index >= size:
            if not wrap:
                break
            index %= size
        env = gain
        if i < attack_n:
            env *= i / attack_n
        if i > n - release_n:
            env *= (n - i) / release_n
        position = int(phase)
        frac = phase - position
        value = table[position] + (table[position + 1] - table[position]) * frac
        buffer[index] += value * env
        bend = 1.0 + vibrato * math.sin(vibrato_step * i) if vibrato else 1.0
        phase += step * bend
        if phase >= TABLE_SIZE:
            phase -= TABLE_SIZE
        step *= ratio
        gain *= decay_step


def bell(buffer, rate, start, freq, level, decay, length=None):
    """A struck tone: a bright partial that dies fast over a warm one that lingers."""
    length = length or min(decay * 6.0, len(buffer) / rate - start)
    release = min(0.1, length / 3)
    tone(buffer, rate, start, length, freq, level, BELL_LOW, attack=0.002, decay=decay, release=release)
    tone(buffer, rate, start, length * 0.5, freq * 2.76, level * 0.18, SINE, attack=0.001, decay=decay * 0.3,
         release=release / 2)


def noise(buffer, rate, start, length, level, rng, low=None, high=None, attack=0.002, decay=None,
          shape=None):
    """Adds noise through a one-pole high-pass at `low` Hz and a two-stage low-pass at
    `high` Hz (either may be a function of the 0..1 position, for sweeps). `shape`, a
    function of that position, replaces the attack and decay envelope."""
    n = int(length * rate)
    first = int(round(start * rate))
    attack_n = max(1, int(attack * rate))
    gain = level
    decay_step = math.exp(-1.0 / (decay * rate)) if decay else 1.0
    lp1 = lp2 = hp_in = hp_out = 0.0
    for i in range(n):
        index = first + i
        if index >= len(buffer):
            break
        x = rng.uniform(-1.0, 1.0)
        t = i / n
        if high is not None:
            cutoff = high(t) if callable(high) else high
            a = 1.0 - math.exp(-2.0 * math.pi * cutoff / rate)
            lp1 += a * (x - lp1)
            lp2 += a * (lp1 - lp2)
            x = lp2
        if low is not None:
            cutoff = low(t) if callable(low) else low
            a = math.exp(-2.0 * math.pi * cutoff / rate)
            hp_out = a * (hp_out + x - hp_in)
            hp_in = x
            x = hp_out
        if shape:
            env = shape(t) * level
        else:
            env = gain * min(1.0, i / attack_n)
            gain *= decay_step
        buffer[index] += x * env


def finish(samples, peak_db, fade=0.003, rate=SFX_RATE):
    """Removes any DC offset, fades the very ends and scales to the given peak."""
    mean = sum(samples) / len(samples)
    out = [s - mean for s in samples]
    fade_n = max(1, int(fade * rate))
    for i in range(min(fade_n, len(out))):
        out[i] *= i / fade_n
        out[-1 - i] *= i / fade_n
    peak = max(abs(s) for s in out) or 1.0
    scale = db(peak_db) / peak
    return [s * scale for s in out]


def write_wav(path, samples, rate):
    frames = bytearray()
    for s in samples:
        value = int(round(max(-1.0, min(1.0, s)) * 32767.0))
        frames += struct.pack("<h", value)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(bytes(frames))


def write_ogg(path, samples, rate, quality):
    """Encodes the samples as Ogg Vorbis through a WAV file beside `path`, which is removed."""
    wav = path + ".tmp.wav"
    write_wav(wav, samples, rate)
    try:
        subprocess.run(["oggenc", "--quiet", "--quality", str(quality), "--serial", "1", "--output", path, wav],
                       check=True)
    finally:
        os.remove(wav)


def write_sound(folder, name, samples, rate, quality, as_wav):
    if as_wav:
        write_wav(os.path.join(folder, name + ".wav"), samples, rate)
    else:
        write_ogg(os.path.join(folder, name + ".ogg"), samples, rate, quality)


def silence(seconds, rate=SFX_RATE):
    return [0.0] * int(seconds * rate)


# Effects. Each returns its samples at SFX_RATE, already finished.

def main_click(rng):
    b = silence(0.07)
    tone(b, SFX_RATE, 0, 0.07, 1750, 1.0, SINE, attack=0.0008, decay=0.011, glide_to=1150)
    noise(b, SFX_RATE, 0, 0.012, 0.35, rng, low=1500, high=7000, attack=0.0005, decay=0.003)
    return finish(b, -6)


def click_settings(rng):
    b = silence(0.09)
    tone(b, SFX_RATE, 0.0, 0.04, 2300, 1.0, SINE, attack=0.0006, decay=0.007, glide_to=1900)
    tone(b, SFX_RATE, 0.035, 0.05, 1500, 0.8, SINE, attack=0.0006, decay=0.009, glide_to=1300)
    noise(b, SFX_RATE, 0.0, 0.01, 0.25, rng, low=2000, high=8000, attack=0.0005, decay=0.002)
    return finish(b, -7)


def window_system(rng):
    b = silence(0.26)
    tone(b, SFX_RATE, 0, 0.26, 520, 1.0, BELL_LOW, attack=0.006, decay=0.07, glide_to=880)
    tone(b, SFX_RATE, 0.03, 0.2, 1320, 0.25, SINE, attack=0.004, decay=0.05)
    noise(b, SFX_RATE, 0, 0.08, 0.08, rng, low=800, high=lambda t: 2000 + 4000 * t, shape=lambda t: math.sin(math.pi * t))
    return finish(b, -7)


def window_win(rng):
    b = silence(0.8)
    for i, name in enumerate(["C5", "E5", "G5"]):
        bell(b, SFX_RATE, i * 0.09, note(name), 0.8, 0.16, length=0.35)
    for name, level in (("C6", 0.9), ("G5", 0.45), ("E5", 0.35)):
        bell(b, SFX_RATE, 0.27, note(name), level, 0.22, length=0.53)
    noise(b, SFX_RATE, 0.27, 0.5, 0.06, rng, low=5000, high=12000, shape=lambda t: (1 - t) ** 2 * min(1.0, t * 20))
    return finish(b, -4)


def window_lose(rng):
    b = silence(0.75)
    for i, name in enumerate(["A4", "F4", "D4"]):
        length = 0.75 - i * 0.2
        tone(b, SFX_RATE, i * 0.2, length, note(name), 0.8, SOFT_TRIANGLE, attack=0.015,
             decay=0.16 if i < 2 else 0.3, release=0.08, vibrato=0.004)
    return finish(b, -6)


def window_present(rng):
    b = silence(0.7)
    tone(b, SFX_RATE, 0, 0.45, 600, 0.5, SINE, attack=0.05, decay=0.2, glide_to=1200, vibrato=0.01)
    for i, name in enumerate(["E6", "G6", "B6", "E7"]):
        bell(b, SFX_RATE, 0.12 + i * 0.08, note(name), 0.5, 0.12, length=0.7 - 0.12 - i * 0.08)
    noise(b, SFX_RATE, 0.05, 0.6, 0.05, rng, low=6000, high=14000, shape=lambda t: math.sin(math.pi * t) ** 2)
    return finish(b, -6)


def flip_card(rng):
    b = silence(0.14)
    noise(b, SFX_RATE, 0, 0.12, 1.0, rng, low=lambda t: 700 + 1800 * t, high=lambda t: 1800 + 4500 * t,
          shape=lambda t: math.sin(math.pi * min(1.0, t * 1.1)) ** 1.5)
    noise(b, SFX_RATE, 0.105, 0.03, 0.6, rng, low=1200, high=6000, attack=0.0005, decay=0.005)
    tone(b, SFX_RATE, 0.105, 0.03, 320, 0.3, SINE, attack=0.001, decay=0.008)
    return finish(b, -7)


def card_correct(rng):
    b = silence(0.45)
    bell(b, SFX_RATE, 0.0, note("G5"), 0.7, 0.1, length=0.2)
    bell(b, SFX_RATE, 0.07, note("C6"), 1.0, 0.15, length=0.38)
    bell(b, SFX_RATE, 0.07, note("E6"), 0.35, 0.12, length=0.38)
    return finish(b, -5)


def card_wrong(rng):
    b = silence(0.38)
    for detune in (0.997, 1.003):
        tone(b, SFX_RATE, 0, 0.38, 200 * detune, 0.6, SOFT_TRIANGLE, attack=0.008, decay=0.12,
             release=0.05, glide_to=140 * detune)
    noise(b, SFX_RATE, 0, 0.05, 0.12, rng, low=100, high=900, attack=0.002, decay=0.015)
    return finish(b, -6)


def see_cards(rng):
    b = silence(0.09)
    noise(b, SFX_RATE, 0, 0.09, 1.0, rng, low=300, high=2600, attack=0.0008, decay=0.014)
    tone(b, SFX_RATE, 0, 0.08, 190, 0.5, SINE, attack=0.001, decay=0.02, glide_to=130)
    return finish(b, -8)


def coin_hit(buffer, start, pitch, level):
    for ratio, amount, decay in ((1.0, 1.0, 0.09), (1.34, 0.55, 0.06), (2.02, 0.3, 0.04), (2.71, 0.18, 0.025)):
        tone(buffer, SFX_RATE, start, min(0.3, len(buffer) / SFX_RATE - start), pitch * ratio, level * amount, SINE,
             attack=0.0006, decay=decay)


def card_correct_coin(rng):
    b = silence(0.35)
    coin_hit(b, 0.0, 2093, 0.7)
    coin_hit(b, 0.06, 2637, 1.0)
    noise(b, SFX_RATE, 0, 0.02, 0.2, rng, low=4000, high=12000, attack=0.0005, decay=0.004)
    return finish(b, -6)


def coin_count(rng):
    b = silence(0.6)
    for i in range(8):
        coin_hit(b, i * 0.07, 2200 * 2 ** (i / 36.0), 0.5 + 0.05 * rng.random())
    return finish(b, -8)


def shop_buy_stars(rng):
    b = silence(0.65)
    names = ["C6", "D6", "E6", "G6", "A6", "C7", "D7", "E7"]
    for i, name in enumerate(names):
        bell(b, SFX_RATE, i * 0.05, note(name), 0.45 + 0.03 * i, 0.09, length=0.65 - i * 0.05)
    noise(b, SFX_RATE, 0, 0.65, 0.06, rng, low=7000, high=15000, shape=lambda t: math.sin(math.pi * t))
    return finish(b, -6)


def swipe(rng):
    b = silence(0.26)
    noise(b, SFX_RATE, 0, 0.26, 1.0, rng,
          low=lambda t: 300 + 900 * math.sin(math.pi * t),
          high=lambda t: 900 + 2600 * math.sin(math.pi * t),
          shape=lambda t: math.sin(math.pi * t) ** 2)
    return finish(b, -9)


def logo(rng):
    b = silence(0.8)
    for name in ("C4", "E4", "G4", "C5"):
        tone(b, SFX_RATE, 0, 0.8, note(name), 0.45, PAD, attack=0.04, decay=0.35, release=0.15)
    bell(b, SFX_RATE, 0.08, note("G5"), 0.5, 0.2, length=0.72)
    bell(b, SFX_RATE, 0.16, note("C6"), 0.4, 0.2, length=0.64)
    return finish(b, -4)


EFFECTS = {
    "audio_main_click": (main_click, 11),
    "audio_click_settings": (click_settings, 12),
    "audio_window_system": (window_system, 13),
    "audio_window_win": (window_win, 14),
    "audio_window_lose": (window_lose, 15),
    "audio_window_present": (window_present, 16),
    "audio_flip_card": (flip_card, 17),
    "audio_card_correct": (card_correct, 18),
    "audio_card_wrong": (card_wrong, 19),
    "audio_see_cards": (see_cards, 20),
    "audio_card_correct_coin": (card_correct_coin, 21),
    "audio_coin_count": (coin_count, 22),
    "audio_shop_buy_stars": (shop_buy_stars, 23),
    "audio_swipe": (swipe, 24),
    "audio_logo": (logo, 25),
}


# Music: eight bars at 80 beats a minute (24 s), soft pads, a plucked arpeggio, a round
# bass and a faint shaker. Every note's tail wraps to the start, so the loop has no seam.

BPM = 80
BEAT = 60.0 / BPM
BARS = [
    ("C3", ["E3", "G3", "B3", "D4"]),
    ("A2", ["E3", "G3", "C4", "E4"]),
    ("F2", ["A3", "C4", "E4", "G4"]),
    ("G2", ["B3", "D4", "E4", "G4"]),
    ("C3", ["E3", "G3", "B3", "E4"]),
    ("E2", ["D3", "G3", "B3", "E4"]),
    ("F2", ["A3", "C4", "E4", "A4"]),
    ("G2", ["C4", "D4", "F4", "G4"]),
]
ARPEGGIO = [0, 2, 1, 2, 3, 2, 1, 2]


def music(rng):
    rate = MUSIC_RATE
    bar = 4 * BEAT
    b = [0.0] * int(round(len(BARS) * bar * rate))
    pluck_table = make_table([(1, 1.0), (2, 0.22), (3, 0.06)])
    for index, (root, chord) in enumerate(BARS):
        start = index * bar
        for name in chord:
            for detune in (0.9985, 1.0015):
                tone(b, rate, start, bar + 1.2, note(name) * detune, 0.055, PAD, attack=0.7, decay=None,
                     release=1.6, vibrato=0.0015, wrap=True)
        for beat in (0, 2):
            tone(b, rate, start + beat * BEAT, 2 * BEAT, note(root), 0.22, BELL_LOW, attack=0.02, decay=0.9,
                 release=0.3, wrap=True)
        pluck_notes = [note(n) * 2 for n in chord]
        for step, which in enumerate(ARPEGGIO):
            when = start + step * BEAT / 2
            level = 0.075 * (0.85 + 0.15 * rng.random()) * (1.15 if step % 4 == 0 else 1.0)
            tone(b, rate, when, 1.4, pluck_notes[which], level, pluck_table, attack=0.004, decay=0.38,
                 release=0.2, wrap=True)
        if index == len(BARS) - 1:
            # A soft high bell leads back into the first bar.
            tone(b, rate, start + 3.5 * BEAT, 1.6, note("G5"), 0.05, BELL_LOW, attack=0.005, decay=0.5, wrap=True)
    for step in range(len(BARS) * 8):
        if step % 2 == 1:
            noise(b, rate, step * BEAT / 2, 0.05, 0.05 * (0.8 + 0.2 * rng.random()), rng, low=5000,
                  attack=0.002, decay=0.012)
    # Tame the top end around the loop; running the filter twice round the buffer starts
    # it from the state its own end leaves, so it adds no seam either.
    a = 1.0 - math.exp(-2.0 * math.pi * 5000.0 / rate)
    state = 0.0
    for _ in range(2):
        out = []
        for s in b:
            state += a * (s - state)
            out.append(state)
    mean = sum(out) / len(out)
    peak = max(abs(s - mean) for s in out)
    return [(s - mean) * db(-8) / peak for s in out]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_out = os.path.normpath(os.path.join(here, "..", "..", "assets", "sounds"))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=default_out, help="folder for the sound files (default: %(default)s)")
    parser.add_argument("--wav", action="store_true", help="write the uncompressed 16-bit WAV originals instead")
    args = parser.parse_args()
    if not args.wav and shutil.which("oggenc") is None:
        sys.exit("make_sounds: needs oggenc (Debian: apt-get install -y vorbis-tools), or --wav")
    os.makedirs(args.out, exist_ok=True)
    for name, (make, seed) in EFFECTS.items():
        write_sound(args.out, name, make(random.Random(seed)), SFX_RATE, SFX_QUALITY, args.wav)
    write_sound(args.out, "music_main", music(random.Random(1)), MUSIC_RATE, MUSIC_QUALITY, args.wav)
    print("wrote", len(EFFECTS) + 1, "files to", args.out)


if __name__ == "__main__":
    main()
