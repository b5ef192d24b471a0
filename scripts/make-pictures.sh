#!/usr/bin/env bash
# Makes the program's own banner pictures of the printed pages that have one
# here (resources/reports). The files are kept in the repository; run this
# only to make them anew. Needs ImageMagick (the package imagemagick) and the
# DejaVu fonts.
set -euo pipefail
cd "$(dirname "$0")/.."
R=resources/reports
mkdir -p "$R"
FONT=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf

# banner FILE TEXT: a 600 x 90 strip, dark blue at the top to light blue at
# the bottom, the text in white at the left.
banner() {
  convert -size 600x90 gradient:'#2e66a5'-'#9cc6ec' \
    -font "$FONT" -pointsize 30 -fill white -gravity west -annotate +20+0 "$2" \
    -strip -quality 90 "$R/$1"
}

# The workout sheets.
banner strengthtraining.jpg "Strength Training"
echo "made: $R/strengthtraining.jpg"
