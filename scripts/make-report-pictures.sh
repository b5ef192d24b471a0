#!/bin/sh
# Makes the program's own report pictures in resources/reports/: a 600 x 90
# (or 60) banner per page kind (a blue gradient with the page's name) and the
# 63 x 209 side strip the report pages use as their background. Run it from
# the source root; it needs ImageMagick's `convert` and the DejaVu fonts. The
# pictures are committed, so the build does not run this script.
set -eu
out=resources/reports
mkdir -p "$out"

banner() { # file, text[, height]
    convert -size 600x${3:-90} gradient:'#2f66a4'-'#9cc8ee' -font DejaVu-Sans \
        -pointsize 32 -fill white -gravity west -annotate +20+0 "$2" \
        -strip -quality 90 "$out/$1"
}

banner training.jpg 'Training'
banner nutrition.jpg 'Nutrition'
banner 'athlete Information.jpg' 'Athlete Information' 60
banner athlete_information.jpg 'Athlete Information' 60
banner weigh_in.jpg 'Weigh In'
banner wellness.jpg 'Wellness'
banner strengthtraining.jpg 'Strength Training'
banner recipes.jpg 'Recipes'
banner shopping.jpg 'Shopping List'

convert -size 63x209 gradient:'#2f66a4'-'#9cc8ee' -font DejaVu-Sans \
    -pointsize 13 -fill white -gravity center -annotate 270x270+0+0 'Quorvane' \
    -strip -quality 90 "$out/quorvanesidebar1.jpg"
