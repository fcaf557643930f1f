#!/bin/sh
# Assembles the rescue copier's committed animations (src/Gif/refalsh.gif, src/Gif/copy.gif)
# from SVG frames, rendered by the program's art renderer. Run once after changing one:
#   rescue/art/gen/make_gifs.sh build/app/resources/art/fennick_art_render
# Needs ImageMagick (convert).
set -eu
render=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
src="$here/../src"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The refresh arrow turning once, 12 frames.
i=0
while [ $i -lt 12 ]; do
  angle=$((i * 30))
  cat > "$work/r$(printf %02d $i).svg" <<SVG
<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20" viewBox="0 0 20 20">
<g transform="rotate($angle 10 10)">
<path transform="translate(1.000 1.000) scale(0.7500)" d="M19 12 A7 7 0 1 1 16.95 7.05 M16.95 2.6 V7.05 H12.5" fill="none" stroke="#616C72" stroke-width="2.667" stroke-linecap="round" stroke-linejoin="round"/>
</g>
</svg>
SVG
  QT_QPA_PLATFORM=offscreen "$render" svg "$work/r$(printf %02d $i).svg" "$work/r$(printf %02d $i).png" 20 20
  i=$((i + 1))
done
convert -dispose Background -delay 6 -loop 0 "$work"/r*.png -layers OptimizeTransparency "$src/Gif/refalsh.gif"

# A document flying from a folder on the left to a drive on the right, 16 frames.
i=0
while [ $i -lt 16 ]; do
  x=$((62 + i * 7))
  y=$((60 - (i * (15 - i)) / 3))
  cat > "$work/c$(printf %02d $i).svg" <<SVG
<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="247" height="146" viewBox="0 0 247 146">
<rect x="0" y="0" width="247" height="146" fill="#FFFFFF"/>
<path d="M12 50 H38 L46 58 H78 V118 H12 Z" fill="#FFB719"/>
<rect x="12" y="62" width="66" height="56" rx="3" ry="3" fill="#FF8714"/>
<rect x="175" y="44" width="36" height="20" rx="3" ry="3" fill="#C6C6C6"/>
<rect x="168" y="62" width="50" height="60" rx="8" ry="8" fill="#377DFF"/>
<circle cx="193" cy="98" r="8" fill="none" stroke="#FFFFFF" stroke-width="4"/>
<g transform="translate($x $y)">
<path d="M0 0 H18 L26 8 V34 H0 Z" fill="#FFFFFF" stroke="#616C72" stroke-width="2" stroke-linejoin="round"/>
<path d="M5 15 H21 M5 21 H21 M5 27 H15" stroke="#C6C6C6" stroke-width="2" stroke-linecap="round"/>
</g>
<path d="M20 136 H227" stroke="#E6E6E6" stroke-width="2" stroke-linecap="round"/>
</svg>
SVG
  QT_QPA_PLATFORM=offscreen "$render" svg "$work/c$(printf %02d $i).svg" "$work/c$(printf %02d $i).png" 247 146
  i=$((i + 1))
done
convert -delay 8 -loop 0 "$work"/c*.png -background white -alpha remove -layers Optimize "$src/Gif/copy.gif"
