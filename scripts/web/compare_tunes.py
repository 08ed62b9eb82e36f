#!/usr/bin/env python3
"""How far the page's tunes are from the tune as rendered, measured instead of listened to.

Usage: compare_tunes.py SOUND_FOLDER [QUALITY:CHANNELS:RATE ...]

For every SOUND_FOLDER/NAME.mid: renders it as render_tunes.py does, encodes it with the page's
encoding (render_tunes.ENCODINGS) and with the page's earlier one (quality 3, two channels,
44.1 kHz), decodes both and prints for each: its size, its level against the rendering (dB),
and how far its spectrum lies from the rendering's (mean and largest difference over the
third-octave bands within 40 dB of the loudest band, in dB; bands a lower sample rate cannot
hold are counted apart). Extra encodings to try can be
given as QUALITY:CHANNELS:RATE (e.g. -1:1:44100). For each tune it also prints how much the
two channels differ (side against mid) and the share of its energy above 8 kHz.
Needs numpy (Debian: python3-numpy), fluidsynth and vorbis-tools.
"""
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import render_tunes  # noqa: E402

EARLIER = (3, 2, render_tunes.RATE)
WINDOW = 8192
BAND_CENTRES = [31.5 * 2 ** (i / 3) for i in range(28)]  # 31.5 Hz .. 16 kHz


def read_wav(path):
    with wave.open(path, "rb") as w:
        channels, rate = w.getnchannels(), w.getframerate()
        samples = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(np.float64) / 32768
    return samples.reshape(-1, channels), rate


def level_db(samples):
    return 20 * np.log10(np.sqrt(np.mean(samples ** 2)) + 1e-12)


def bands_db(samples, rate):
    """Power of the channels' mix in each third-octave band, summed over the band's bins so that
    files of two sample rates compare (NaN past the file's Nyquist)."""
    mix = samples.mean(axis=1)
    window = np.hanning(WINDOW)
    power = np.zeros(WINDOW // 2 + 1)
    count = 0
    for start in range(0, len(mix) - WINDOW, WINDOW):
        power += np.abs(np.fft.rfft(mix[start:start + WINDOW] * window)) ** 2
        count += 1
    power /= max(count, 1)
    freqs = np.fft.rfftfreq(WINDOW, 1 / rate)
    out = []
    for centre in BAND_CENTRES:
        chosen = (freqs >= centre / 2 ** (1 / 6)) & (freqs < centre * 2 ** (1 / 6))
        out.append(10 * np.log10(power[chosen].sum() + 1e-20) if chosen.any() and centre * 2 ** (1 / 6) < rate / 2
                   else np.nan)
    return np.array(out)


def describe(rendered):
    mid = (rendered[:, 0] + rendered[:, 1]) / 2
    side = (rendered[:, 0] - rendered[:, 1]) / 2
    spectrum = np.abs(np.fft.rfft(mid)) ** 2
    freqs = np.fft.rfftfreq(len(mid), 1 / render_tunes.RATE)
    return (level_db(side) - level_db(mid), 10 * np.log10(spectrum[freqs > 8000].sum() / spectrum.sum()))


def compare(name, wav, encodings, tmp):
    rendered, rate = read_wav(wav)
    side, high = describe(rendered)
    print(f"{name}: level {level_db(rendered):.2f} dBFS, channels differ by {side:.1f} dB, "
          f"{high:.1f} dB of its energy above 8 kHz")
    reference = bands_db(rendered, rate)
    heard = reference > np.nanmax(reference) - 40
    for label, (quality, channels, sample_rate) in encodings:
        ogg = os.path.join(tmp, "tune.ogg")
        decoded_wav = os.path.join(tmp, "decoded.wav")
        render_tunes.encode(wav, ogg, quality, channels, sample_rate)
        subprocess.run(["oggdec", "-Q", "-o", decoded_wav, ogg], check=True)
        decoded, decoded_rate = read_wav(decoded_wav)
        bands = bands_db(decoded, decoded_rate)
        # A lower rate drops the bands past its Nyquist: they are counted, not averaged in.
        kept = heard & ~np.isnan(bands)
        lost = int(np.count_nonzero(heard & np.isnan(bands)))
        difference = np.abs(bands - reference)[kept]
        print(f"  {label:8} q{quality:<2} {'mono' if channels == 1 else 'stereo':6} {sample_rate:5d} Hz: "
              f"{os.path.getsize(ogg):7d} bytes, level {level_db(decoded) - level_db(rendered):+.2f} dB, "
              f"spectrum off by {difference.mean():.2f} dB on average, {difference.max():.2f} dB at most"
              + (f", {lost} heard bands above its Nyquist lost" if lost else ""))


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    source = sys.argv[1]
    extra = []
    for text in sys.argv[2:]:
        quality, channels, rate = (int(part) for part in text.split(":"))
        extra.append(("tried", (quality, channels, rate)))
    bank = render_tunes.sound_bank()
    for name in sorted(f for f in os.listdir(source) if f.endswith(".mid")):
        encoding = render_tunes.ENCODINGS.get(name[:-4], render_tunes.DEFAULT_ENCODING)
        page = (encoding["quality"], encoding["channels"], encoding["rate"])
        with tempfile.TemporaryDirectory() as tmp:
            wav = os.path.join(tmp, "rendered.wav")
            render_tunes.render_wav(bank, os.path.join(source, name), wav)
            compare(name[:-4], wav, [("earlier", EARLIER), ("page", page)] + extra, tmp)


if __name__ == "__main__":
    main()
