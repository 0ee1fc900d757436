#!/usr/bin/env python3
"""Writes the music-mode songs: res/Localize/musicList.JSON and res/Localize/gameClickMusic.JSON.

A one-off helper, not part of the build: the JSON files are the data and may be edited by hand
from then on. Run it from the repository root; its output is always the same.

Every row cleared in a music game sounds the next note of the song, so only the order of the
pitches matters, not their lengths. A note is one character, a chromatic scale from C4 up:
  0=C4 1=C#4 A=D4 B=D#4 C=E4 D=F4 E=F#4 F=G4 G=G#4 H=A4 I=A#4 J=B4
  K=C5 L=C#5 M=D5 N=D#5 O=E5 P=F5 Q=F#5 R=G5 S=G#5 T=A5 U=A#5 V=B5
  W=C6 X=C#6 Y=D6 Z=D#6
The melodies are public-domain tunes, written down here from memory.
"""

import json
import pathlib

NOTE_CHARS = "01ABCDEFGHIJKLMNOPQRSTUVWXYZ"  # C4 .. D#6, one semitone apart
LOWEST_MIDI = 60  # C4
PITCH_CLASSES = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7,
                 "G#": 8, "A": 9, "A#": 10, "B": 11}


def note_char(name):
    pitch, octave = name[:-1], int(name[-1])
    midi = 12 * (octave + 1) + PITCH_CLASSES[pitch]
    index = midi - LOWEST_MIDI
    if not 0 <= index < len(NOTE_CHARS):
        raise ValueError(f"{name} is outside C4..D#6")
    return NOTE_CHARS[index]


def notes(text):
    return [note_char(n) for n in text.split()]


def octave_down(seq):
    return [NOTE_CHARS[NOTE_CHARS.index(c) - 12] for c in seq]


def twinkle():
    verse = notes("""
        C5 C5 G5 G5 A5 A5 G5  F5 F5 E5 E5 D5 D5 C5
        G5 G5 F5 F5 E5 E5 D5  G5 G5 F5 F5 E5 E5 D5
        C5 C5 G5 G5 A5 A5 G5  F5 F5 E5 E5 D5 D5 C5""")
    return verse + octave_down(verse) + verse


def frere_jacques():
    verse = notes("""
        C5 D5 E5 C5  C5 D5 E5 C5  E5 F5 G5  E5 F5 G5
        G5 A5 G5 F5 E5 C5  G5 A5 G5 F5 E5 C5  C5 G4 C5  C5 G4 C5""")
    return verse * 4


def ode_to_joy():
    a1 = notes("E5 E5 F5 G5 G5 F5 E5 D5 C5 C5 D5 E5 E5 D5 D5")
    a2 = notes("E5 E5 F5 G5 G5 F5 E5 D5 C5 C5 D5 E5 D5 C5 C5")
    b = notes("D5 D5 E5 C5 D5 E5 F5 E5 C5 D5 E5 F5 E5 D5 C5 D5 G4")
    return (a1 + a2 + b + a2) * 2


def jingle_bells():
    chorus = notes("""
        E5 E5 E5 E5 E5 E5 E5 G5 C5 D5 E5
        F5 F5 F5 F5 F5 E5 E5 E5 E5 E5 D5 D5 E5 D5 G5
        E5 E5 E5 E5 E5 E5 E5 G5 C5 D5 E5
        F5 F5 F5 F5 F5 E5 E5 E5 E5 G5 G5 F5 D5 C5""")
    verse = notes("""
        G4 E5 D5 C5 G4  G4 G4 G4 E5 D5 C5 A4  A4 F5 E5 D5 B4  G5 G5 F5 D5 E5
        G4 E5 D5 C5 G4  G4 E5 D5 C5 A4  A4 A4 F5 E5 D5  G5 G5 G5 G5  A5 G5 F5 D5 C5""")
    return chorus + verse + chorus


def minuet_in_g():
    a = notes("""
        D5 G4 A4 B4 C5  D5 G4 G4  E5 C5 D5 E5 F#5  G5 G4 G4
        C5 D5 C5 B4 A4  B4 C5 B4 A4 G4  F#4 G4 A4 B4 G4  A4
        D5 G4 A4 B4 C5  D5 G4 G4  E5 C5 D5 E5 F#5  G5 G4 G4
        C5 D5 C5 B4 A4  B4 C5 B4 A4 G4  A4 B4 A4 G4 F#4  G4""")
    b = notes("""
        B5 G5 A5 B5 G5  A5 D5 E5 F#5 D5  G5 E5 F#5 G5 D5  C#5 B4 C#5 A4
        A4 B4 C#5 D5 E5 F#5  G5 F#5 E5  F#5 A4 C#5  D5
        D5 G4 F#4 G4  E5 G4 F#4 G4  D5 C5 B4  A4 G4 F#4 G4 A4
        D4 E4 F#4 G4 A4 B4  C5 B4 A4  B4 D5 G4 F#4  G4""")
    return a + a + b


def fur_elise():
    a = notes("""
        E5 D#5 E5 D#5 E5 B4 D5 C5 A4  C4 E4 A4 B4  E4 G#4 B4 C5
        E4 E5 D#5 E5 D#5 E5 B4 D5 C5 A4  C4 E4 A4 B4  E4 C5 B4 A4""")
    b = notes("""
        B4 C5 D5 E5  G4 F5 E5 D5  F4 E5 D5 C5  E4 D5 C5 B4
        E4 E5 D#5 E5 D#5 E5 D#5 E5 D#5""")
    return a + a + b + a + a + b + a


def mountain_king():
    in_e = notes("""
        E4 F#4 G4 A4 B4 G4 B4  A#4 F#4 A#4  A4 F4 A4
        E4 F#4 G4 A4 B4 G4 B4 E5  D5 B4 G4 B4 D5""")
    in_b = notes("""
        B4 C#5 D5 E5 F#5 D5 F#5  F5 C#5 F5  E5 C5 E5
        B4 C#5 D5 E5 F#5 D5 F#5 B5  A5 F#5 D5 F#5 A5""")
    ending = notes("E5 B4 G4 E4")
    return in_e * 2 + in_b * 2 + in_e * 2 + in_b * 2 + in_e * 4 + ending


# name, tempo step (added to the start speed; also paces the background bars), medal image
# number (1 gold, 2 silver, 3 bronze), notes. Songs unlock in this order, so they get harder.
SONGS = [
    ("Twinkle, Little Star", 0.5, 3, twinkle()),
    ("Frère Jacques", 0.5, 3, frere_jacques()),
    ("Ode to Joy", 1.0, 2, ode_to_joy()),
    ("Jingle Bells", 1.0, 2, jingle_bells()),
    ("Minuet in G", 1.5, 2, minuet_in_g()),
    ("Für Elise", 1.5, 1, fur_elise()),
    ("Mountain King", 2.0, 1, mountain_king()),
]


def main():
    out = pathlib.Path("res/Localize")
    rows = ",\n".join("  " + json.dumps([name, tempo, medal], ensure_ascii=False)
                      for name, tempo, medal, _ in SONGS)
    (out / "musicList.JSON").write_text("[\n" + rows + "\n]\n", encoding="utf-8")
    strings = ",\n".join("  " + json.dumps("".join(seq)) for *_, seq in SONGS)
    (out / "gameClickMusic.JSON").write_text("[\n" + strings + "\n]\n", encoding="utf-8")
    for name, _, _, seq in SONGS:
        print(f"{name}: {len(seq)} notes")


if __name__ == "__main__":
    main()
