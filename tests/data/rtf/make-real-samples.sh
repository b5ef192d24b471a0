#!/bin/bash
# Writes the RTF samples made by real programs: LibreOffice Writer (headless)
# and pandoc. Run by hand on Debian with libreoffice-writer-nogui and pandoc
# installed; the files it writes are committed, so the build needs neither.
#   libreoffice-journal.rtf  a heading, lists and emphasis (pandoc's ODT saved as RTF by Writer)
#   libreoffice-week.rtf     sizes, colours, underline, strike, sub/superscript, Cyrillic (HTML opened in Writer)
#   pandoc-journal.rtf       the journal written by pandoc's own RTF writer
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/journal.md" <<'MD'
# Training Journal

Ran **5 km** at an *easy* pace, café afterwards (€ 3,50).

- Stretch
- Foam roller

1. Warm up
2. Intervals
MD

cat >"$work/week.html" <<'HTML'
<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Week</title></head><body>
<h2>Week 3</h2>
<p style="text-align:center"><span style="font-size:16pt"><b>Long run</b></span></p>
<p>Legs <u>a little sore</u>, <span style="color:#c00000">rest tomorrow</span>, <s>old plan</s>.</p>
<p>H<sub>2</sub>O and x<sup>2</sup>; Привет, Zürich.</p>
</body></html>
HTML

pandoc "$work/journal.md" -o "$work/journal.odt"
pandoc -s "$work/journal.md" -t rtf -o "$here/pandoc-journal.rtf"
export HOME="$work"   # a throw-away LibreOffice profile
soffice --headless --convert-to rtf --outdir "$work" "$work/journal.odt" >/dev/null
soffice --headless --convert-to 'rtf:Rich Text Format' --infilter='HTML (StarWriter)' --outdir "$work" "$work/week.html" >/dev/null
cp "$work/journal.rtf" "$here/libreoffice-journal.rtf"
cp "$work/week.rtf" "$here/libreoffice-week.rtf"
