#!/bin/bash
# Writes the RTF samples made by real programs: LibreOffice Writer (headless)
# and pandoc. Run by hand on Debian with libreoffice-writer-nogui and pandoc
# installed; the files it writes are committed, so the build needs neither.
#   libreoffice-journal.rtf  a heading, lists and emphasis (pandoc's ODT saved as RTF by Writer)
#   libreoffice-week.rtf     sizes, colours, underline, strike, sub/superscript, Cyrillic (HTML opened in Writer)
#   pandoc-journal.rtf       the journal written by pandoc's own RTF writer
#   pandoc-table.rtf         a table written by pandoc's RTF writer (a paragraph in each cell)
#   libreoffice-table.rtf    a table saved as RTF by Writer (HTML opened in Writer)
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

cat >"$work/table.md" <<'MD'
Week plan

| Day     | Training      | Minutes |
|---------|---------------|---------|
| Monday  | Run           | 30      |
| Tuesday | Squats, bench | 45      |

After the table
MD

cat >"$work/table.html" <<'HTML'
<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Table</title></head><body>
<p>Week plan</p>
<table border="1">
<tr><td>Day</td><td>Training</td><td>Minutes</td></tr>
<tr><td>Monday</td><td>Run</td><td>30</td></tr>
<tr><td>Tuesday</td><td>Squats, bench</td><td>45</td></tr>
</table>
<p>After the table</p>
</body></html>
HTML

pandoc "$work/journal.md" -o "$work/journal.odt"
pandoc -s "$work/table.md" -t rtf -o "$here/pandoc-table.rtf"
pandoc -s "$work/journal.md" -t rtf -o "$here/pandoc-journal.rtf"
export HOME="$work"   # a throw-away LibreOffice profile
soffice --headless --convert-to rtf --outdir "$work" "$work/journal.odt" >/dev/null
soffice --headless --convert-to 'rtf:Rich Text Format' --infilter='HTML (StarWriter)' --outdir "$work" "$work/week.html" >/dev/null
cp "$work/journal.rtf" "$here/libreoffice-journal.rtf"
cp "$work/week.rtf" "$here/libreoffice-week.rtf"
soffice --headless --convert-to 'rtf:Rich Text Format' --infilter='HTML (StarWriter)' --outdir "$work" "$work/table.html" >/dev/null
cp "$work/table.rtf" "$here/libreoffice-table.rtf"
