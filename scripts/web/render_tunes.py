#!/usr/bin/env python3
"""Renders the game's MIDI tunes to Ogg Vorbis for the web page, with the same General MIDI
sound bank and loudness as the desktop game, so that the page needs no sound bank.

Usage: render_tunes.py SOUND_FOLDER OUT_FOLDER

For every SOUND_FOLDER/NAME.mid it writes OUT_FOLDER/NAME.ogg. FluidSynth renders past the end
of the tune (notes ring out), so each tune is cut at its own length, the time of its last
MIDI event: played in a loop it then repeats on the beat, as the desktop's MIDI player does.

Each tune is encoded as lightly as it still sounds as rendered (ENCODINGS; compare_tunes.py
measures the difference against the rendering and against the page's earlier quality 3): Vorbis
quality 0 or -1, one channel for a tune whose two channels hardly differ, 22.05 kHz for a tune
with nothing above 8 kHz. A tune not named there gets quality 0, both channels at 44.1 kHz.
"""
import os
import struct
import subprocess
import sys
import tempfile
import wave

# The desktop game's choice of bank, in the same order (platform/sdl/SdlAudio.cpp).
SOUND_BANKS = [
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf3/default-GM.sf3",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
]
RATE = 44100
# SDL_mixer drives FluidSynth with a gain of 1.2 at full music volume; an Ogg tune is played at
# gain 1.0 then, so the same gain is rendered in.
GAIN = "1.2"

# oggenc's quality, channels and sample rate for each tune, chosen by compare_tunes.py's figures
# (the spectrum within 1 dB of the rendering's on average, band by band):
#   jinglebells_l: the channels differ by -17 dB (side against mid): one channel; its bells reach
#                  past 12 kHz, so the full rate stays, and quality 0: -1 cuts its top band
#                  (14-18 kHz) away;
#   morobito_l:    the channels differ by -6 dB: both stay; -44 dB of its energy lies above
#                  8 kHz, so 22.05 kHz loses nothing heard, and quality -1 keeps every band
#                  from 40 Hz up within 1.7 dB, as 0 does.
DEFAULT_ENCODING = {"quality": 0, "channels": 2, "rate": RATE}
ENCODINGS = {
    "jinglebells_l": {"quality": 0, "channels": 1, "rate": RATE},
    "morobito_l": {"quality": -1, "channels": 2, "rate": 22050},
}


def read_varlen(data, pos):
    value = 0
    while True:
        byte = data[pos]
        pos += 1
        value = (value << 7) | (byte & 0x7F)
        if byte < 0x80:
            return value, pos


def midi_length_seconds(path):
    """Time of the last event over all tracks, following the tempo changes."""
    data = open(path, "rb").read()
    if data[:4] != b"MThd":
        raise ValueError(f"{path}: not a MIDI file")
    header_len, _fmt, tracks, division = struct.unpack(">IHHH", data[4:14])
    if division & 0x8000:
        raise ValueError(f"{path}: SMPTE time division is not supported")
    pos = 8 + header_len
    tempo_events = []  # (tick, microseconds per quarter)
    last_tick = 0
    for _ in range(tracks):
        if data[pos:pos + 4] != b"MTrk":
            raise ValueError(f"{path}: broken track")
        length = struct.unpack(">I", data[pos + 4:pos + 8])[0]
        pos += 8
        end = pos + length
        tick = 0
        status = 0
        while pos < end:
            delta, pos = read_varlen(data, pos)
            tick += delta
            if data[pos] & 0x80:
                status = data[pos]
                pos += 1
            if status == 0xFF:
                kind = data[pos]
                size, pos = read_varlen(data, pos + 1)
                if kind == 0x51:
                    tempo_events.append((tick, int.from_bytes(data[pos:pos + 3], "big")))
                pos += size
            elif status in (0xF0, 0xF7):
                size, pos = read_varlen(data, pos)
                pos += size
            else:
                pos += 1 if (status & 0xF0) in (0xC0, 0xD0) else 2
        last_tick = max(last_tick, tick)
    seconds = 0.0
    tick_at = 0
    tempo = 500000
    for tick, new_tempo in sorted(tempo_events):
        if tick >= last_tick:
            break
        seconds += (tick - tick_at) * tempo / 1e6 / division
        tick_at, tempo = tick, new_tempo
    return seconds + (last_tick - tick_at) * tempo / 1e6 / division


def sound_bank():
    bank = next((b for b in SOUND_BANKS if os.path.exists(b)), None)
    if bank is None:
        sys.exit("render_tunes: no General MIDI sound bank (install timgm6mb-soundfont)")
    return bank


def render_wav(bank, midi, wav):
    """The tune as FluidSynth plays it, 44.1 kHz stereo, cut at its own length; its frame count."""
    frames = round(midi_length_seconds(midi) * RATE)
    with tempfile.TemporaryDirectory() as tmp:
        full = os.path.join(tmp, "full.wav")
        subprocess.run(["fluidsynth", "-n", "-i", "-q", "-g", GAIN, "-r", str(RATE), "-F", full, bank, midi],
                       check=True, stdout=subprocess.DEVNULL)
        with wave.open(full, "rb") as w:
            params = w.getparams()
            audio = w.readframes(frames)
    have = len(audio) // (params.sampwidth * params.nchannels)
    audio += b"\0" * ((frames - have) * params.sampwidth * params.nchannels)  # silence to the end
    with wave.open(wav, "wb") as w:
        w.setparams(params)
        w.writeframes(audio)
    return frames


def encode(wav, ogg, quality, channels, rate):
    command = ["oggenc", "-Q", "-q", str(quality), "-o", ogg]
    if channels == 1:
        command.append("--downmix")
    if rate != RATE:
        command += ["--resample", str(rate)]
    subprocess.run(command + [wav], check=True)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source, out = sys.argv[1], sys.argv[2]
    bank = sound_bank()
    os.makedirs(out, exist_ok=True)
    tunes = sorted(f for f in os.listdir(source) if f.endswith(".mid"))
    for name in tunes:
        midi = os.path.join(source, name)
        ogg = os.path.join(out, name[:-4] + ".ogg")
        encoding = ENCODINGS.get(name[:-4], DEFAULT_ENCODING)
        with tempfile.TemporaryDirectory() as tmp:
            cut = os.path.join(tmp, "cut.wav")
            frames = render_wav(bank, midi, cut)
            encode(cut, ogg, encoding["quality"], encoding["channels"], encoding["rate"])
        print(f"render_tunes: {name} -> {os.path.basename(ogg)} ({frames / RATE:.2f} s, "
              f"quality {encoding['quality']}, {'mono' if encoding['channels'] == 1 else 'stereo'} {encoding['rate']} Hz, "
              f"{os.path.getsize(ogg) // 1024} KiB)")


if __name__ == "__main__":
    main()
