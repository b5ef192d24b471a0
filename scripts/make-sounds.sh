#!/usr/bin/env bash
# Makes the program's own short sounds (resources/sounds) and the reminder's
# two small bitmaps (resources/Icons). The files are kept in the repository;
# run this only to make them anew. Needs sox with its MP3 format (the
# packages sox and libsox-fmt-mp3) and python3.
set -euo pipefail
cd "$(dirname "$0")/.."
S=resources/sounds
mkdir -p "$S" resources/Icons
WAV=(-r 22050 -c 1 -b 16)
MP3=(-r 22050 -c 1 -C 64)

# About box: two soft rising notes.
sox -n "${WAV[@]}" "$S/qv1.wav" synth 0.18 sine 660 fade 0.01 0.18 0.06 : synth 0.4 sine 990 fade 0.01 0.4 0.25 vol 0.6
# Medication reminder: three-note chime.
sox -n "${MP3[@]}" "$S/reminder.mp3" synth 0.22 sine 784 fade 0.01 0.22 0.08 : synth 0.22 sine 988 fade 0.01 0.22 0.08 : synth 0.6 sine 1175 fade 0.01 0.6 0.45 vol 0.6
# Rest timer, each second: a short click.
sox -n "${WAV[@]}" "$S/sel.wav" synth 0.035 square 1800 fade 0 0.035 0.03 vol 0.3
# Rest timer at zero: a bell that rings out.
sox -n "${WAV[@]}" "$S/bell.wav" synth 1.4 sine 880 sine 1320 fade 0 1.4 1.35 vol 0.5
# Spoken workout playback, each tick.
sox -n "${MP3[@]}" "$S/tick.mp3" synth 0.06 triangle 1200 fade 0 0.06 0.05 vol 0.4
# Spoken workout playback finished: a rising arpeggio.
sox -n "${WAV[@]}" "$S/tada.wav" synth 0.12 sine 523 : synth 0.12 sine 659 : synth 0.12 sine 784 : synth 0.5 sine 1047 fade 0.01 0.5 0.35 vol 0.6
# Something scheduled or imported: two notes a fifth apart.
sox -n "${MP3[@]}" "$S/wcomplete.mp3" synth 0.2 sine 587 fade 0.01 0.2 0.05 : synth 0.5 sine 880 fade 0.01 0.5 0.35 vol 0.6

python3 - <<'PY'
import struct

def bmp(path, rows):
    """Writes a 24-bit bitmap; rows top first, each a list of (r, g, b)."""
    h, w = len(rows), len(rows[0])
    stride = (w * 3 + 3) & ~3
    data = b""
    for row in reversed(rows):
        line = b"".join(struct.pack("BBB", b, g, r) for (r, g, b) in row)
        data += line + b"\0" * (stride - len(line))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)

N = 13
back, ink = (222, 232, 246), (60, 72, 96)
# Close button: a cross.
close = [[ink if 2 < x < N - 3 and (x == y or x == N - 1 - y) or
          2 < x < N - 3 and (abs(x - y) == 1 and 2 < y < N - 3) or
          2 < x < N - 3 and (abs(x - (N - 1 - y)) == 1 and 2 < y < N - 3) else back
          for x in range(N)] for y in range(N)]
bmp("resources/Icons/CloseMSN.bmp", close)
# Caption icon: a round pill with a white band.
pill, band = (40, 120, 200), (250, 250, 250)
cap = []
for y in range(N):
    row = []
    for x in range(N):
        inside = (x - 6) ** 2 + (y - 6) ** 2 <= 30
        row.append((band if abs(x - y) <= 1 else pill) if inside else back)
    cap.append(row)
bmp("resources/Icons/CaptionMSN.bmp", cap)
PY
echo "made: $(ls "$S" | tr '\n' ' ') and the two bitmaps"
