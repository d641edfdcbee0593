#!/usr/bin/env bash
# Draws the demo shop's product and profile pictures with ImageMagick.
# The results are committed in service/demo/images/; run this only to redo them.
set -euo pipefail
out=$(cd "$(dirname "$0")/.." && pwd)/images
mkdir -p "$out/Profile" "$out/Product"
IM=${IM:-/usr/bin/convert}

# plate NAME BACKGROUND PLATE-COLOUR DRAW-COMMANDS...
plate() {
  local name=$1 bg=$2 plate=$3; shift 3
  "$IM" -size 480x360 "xc:$bg" \
    -fill 'rgba(0,0,0,0.25)' -draw "circle 250,190 250,340" \
    -fill "$plate" -stroke '#d8d2c4' -strokewidth 4 -draw "circle 240,180 240,330" \
    -fill "$plate" -stroke '#ebe6da' -strokewidth 2 -draw "circle 240,180 240,300" \
    -stroke none "$@" \
    -quality 82 "$out/Product/$name"
}

# Pad Thai: noodles, prawns, lime, peanuts, spring onion
plate pad_thai.jpg '#8b5a2b' '#fbfaf6' \
  -fill none -stroke '#e8a33d' -strokewidth 9 \
  -draw "bezier 150,170 200,120 250,220 320,150" -draw "bezier 160,200 210,150 260,250 330,180" \
  -draw "bezier 150,140 210,100 260,190 330,120" -draw "bezier 170,230 220,190 270,270 320,215" \
  -stroke none -fill '#f27a4a' -draw "ellipse 200,170 26,14 0,360" -draw "ellipse 280,200 26,14 0,360" \
  -fill '#ffd5c2' -draw "ellipse 200,170 12,6 0,360" -draw "ellipse 280,200 12,6 0,360" \
  -fill '#7bbf3a' -draw "ellipse 330,240 34,22 0,180" -fill '#d6f0a8' -draw "ellipse 330,240 26,15 0,180" \
  -fill '#c99a5b' -draw "circle 230,140 230,146" -draw "circle 250,150 250,156" -draw "circle 240,130 240,135" \
  -fill '#4caf50' -draw "rectangle 170,240 230,246" -draw "rectangle 250,110 300,116"

# Tom Yum Goong: red-orange soup in a bowl, prawns, herbs, chilli
plate tom_yum.jpg '#2f4f4f' '#fbfaf6' \
  -fill '#d9541e' -draw "circle 240,180 240,280" -fill '#f07b3f' -draw "circle 240,175 240,255" \
  -fill '#ff9a6b' -draw "ellipse 205,160 30,16 20,340" -draw "ellipse 280,195 30,16 20,340" \
  -fill '#3e8e41' -draw "ellipse 250,140 22,8 0,360" -draw "ellipse 215,210 22,8 0,360" \
  -fill '#c62828' -draw "ellipse 290,150 16,5 0,360" \
  -fill '#f5e6a8' -draw "circle 185,185 185,195" -draw "circle 265,225 265,234"

# Green curry: green coconut curry, eggplant, chicken, basil, chilli
plate green_curry.jpg '#5d4037' '#fbfaf6' \
  -fill '#7f9c3b' -draw "circle 240,180 240,280" -fill '#a4bf5a' -draw "circle 240,175 240,250" \
  -fill '#f1efe2' -draw "roundrectangle 200,150 235,180 6,6" -draw "roundrectangle 255,190 290,222 6,6" \
  -fill '#8bc34a' -draw "circle 280,150 280,166" -fill '#dcedc8' -draw "circle 280,150 280,160" \
  -fill '#8bc34a' -draw "circle 205,215 205,231" -fill '#dcedc8' -draw "circle 205,215 205,225" \
  -fill '#2e7d32' -draw "ellipse 240,140 18,7 30,330" -draw "ellipse 225,200 18,7 30,330" \
  -fill '#d32f2f' -draw "ellipse 265,170 14,4 0,360"

# Som Tam: green papaya strands, tomatoes, long beans, peanuts
plate som_tam.jpg '#a1887f' '#fbfaf6' \
  -fill none -stroke '#c5e1a5' -strokewidth 6 \
  -draw "line 170,150 300,200" -draw "line 180,200 310,160" -draw "line 190,120 280,230" \
  -draw "line 200,230 300,130" -draw "line 160,180 320,180" -stroke '#aed581' \
  -draw "line 175,165 305,215" -draw "line 185,215 300,140" \
  -stroke none -fill '#e53935' -draw "ellipse 210,150 18,14 0,360" -draw "ellipse 290,210 18,14 0,360" \
  -fill '#ffcdd2' -draw "ellipse 210,150 8,6 0,360" -draw "ellipse 290,210 8,6 0,360" \
  -fill '#558b2f' -draw "rectangle 260,140 320,148" -draw "rectangle 170,210 225,218" \
  -fill '#c99a5b' -draw "circle 245,180 245,185" -draw "circle 255,190 255,195"

# Khao Pad: fried rice mound, egg bits, cucumber, lime
plate khao_pad.jpg '#37474f' '#fbfaf6' \
  -fill '#e7c26b' -draw "ellipse 230,180 85,60 0,360" -fill '#f3d98c' -draw "ellipse 225,170 65,42 0,360" \
  -fill '#fff59d' -draw "circle 200,160 200,166" -draw "circle 240,190 240,196" -draw "circle 260,150 260,155" \
  -fill '#ef6c00' -draw "circle 215,185 215,189" -draw "circle 250,165 250,169" \
  -fill '#66bb6a' -draw "circle 320,215 320,235" -fill '#e8f5e9' -draw "circle 320,215 320,230" \
  -fill '#9ccc65' -draw "ellipse 330,150 26,16 0,180"

# Massaman: brown curry, potatoes, peanuts
plate massaman.jpg '#6d4c41' '#fbfaf6' \
  -fill '#8d5524' -draw "circle 240,180 240,280" -fill '#b06a2f' -draw "circle 240,175 240,250" \
  -fill '#f2d16b' -draw "roundrectangle 195,150 230,185 8,8" -draw "roundrectangle 250,185 290,220 8,8" \
  -fill '#7b3f1d' -draw "roundrectangle 250,135 285,165 6,6" -draw "roundrectangle 200,200 232,230 6,6" \
  -fill '#e0b27a' -draw "circle 275,230 275,236" -draw "circle 285,220 285,226" -draw "circle 215,135 215,141"

# Mango sticky rice: white rice, mango slices, coconut cream
plate mango_sticky_rice.jpg '#00796b' '#fbfaf6' \
  -fill '#f5f5f0' -draw "ellipse 195,185 55,45 0,360" -fill '#e9e7df' -draw "ellipse 195,195 50,20 0,180" \
  -fill '#ffb300' -draw "ellipse 290,150 30,55 20,340" -draw "ellipse 300,220 30,55 20,340" \
  -fill '#ffca28' -draw "ellipse 288,148 20,45 20,340" -draw "ellipse 298,218 20,45 20,340" \
  -fill '#fffde7' -draw "ellipse 195,160 35,12 0,360" \
  -fill '#8d6e63' -draw "circle 185,158 185,161" -draw "circle 205,162 205,165"

# Pad Kra Pao: minced pork with basil on rice, fried egg
plate pad_kra_pao.jpg '#455a64' '#fbfaf6' \
  -fill '#f5f5f0' -draw "ellipse 200,190 60,50 0,360" \
  -fill '#6d4c41' -draw "ellipse 285,175 55,45 0,360" -fill '#8d6e63' -draw "circle 270,165 270,171" \
  -draw "circle 295,190 295,196" -fill '#2e7d32' -draw "ellipse 300,160 16,7 40,320" -draw "ellipse 265,195 16,7 40,320" \
  -fill '#ffffff' -draw "ellipse 210,150 45,35 0,360" -fill '#ffb300' -draw "circle 212,148 212,166" \
  -fill '#d32f2f' -draw "ellipse 310,205 12,4 0,360"

# Tom Kha Gai: coconut soup, chicken, mushrooms, galangal, chilli
plate tom_kha.jpg '#795548' '#fbfaf6' \
  -fill '#f3e9d2' -draw "circle 240,180 240,280" -fill '#faf3e3' -draw "circle 240,175 240,250" \
  -fill '#ffffff' -draw "roundrectangle 205,150 240,175 6,6" -draw "roundrectangle 255,195 290,220 6,6" \
  -fill '#bcaaa4' -draw "ellipse 270,150 18,12 0,360" -draw "ellipse 210,205 18,12 0,360" \
  -fill '#e53935' -draw "ellipse 240,215 14,4 0,360" -fill '#689f38' -draw "ellipse 280,175 18,6 20,340"

# Larb Moo: minced pork salad with mint, shallots, toasted rice, lettuce
plate larb.jpg '#8d6e63' '#fbfaf6' \
  -fill '#8bc34a' -draw "ellipse 170,190 45,30 0,360" -draw "ellipse 310,170 45,30 0,360" \
  -fill '#a1887f' -draw "ellipse 240,180 70,50 0,360" -fill '#bcaaa4' -draw "circle 220,170 220,176" \
  -draw "circle 255,190 255,196" -draw "circle 240,160 240,165" \
  -fill '#4caf50' -draw "ellipse 230,200 14,7 30,330" -draw "ellipse 265,160 14,7 30,330" \
  -fill '#ce93d8' -draw "ellipse 210,150 10,5 0,360" -draw "ellipse 280,205 10,5 0,360"

# Drinks: a tall glass on a coaster
glass() {
  local name=$1 bg=$2 drink=$3 top=$4 garnish=$5
  "$IM" -size 480x360 "xc:$bg" \
    -fill 'rgba(0,0,0,0.25)' -draw "ellipse 250,320 90,20 0,360" \
    -fill '#f0ebe0' -draw "ellipse 240,315 90,20 0,360" \
    -fill 'rgba(255,255,255,0.35)' -stroke '#e0e0e0' -strokewidth 3 -draw "polygon 180,60 300,60 285,310 195,310" \
    -stroke none -fill "$drink" -draw "polygon 186,110 294,110 282,305 198,305" \
    -fill "$top" -draw "polygon 186,110 294,110 291,140 189,140" \
    -fill 'rgba(255,255,255,0.45)' -draw "roundrectangle 205,160 235,190 5,5" -draw "roundrectangle 245,200 275,230 5,5" \
    -fill "$garnish" -draw "ellipse 300,75 30,18 0,180" \
    -stroke '#9e9e9e' -strokewidth 6 -draw "line 265,30 250,250" \
    -quality 82 "$out/Product/$name"
}
glass thai_iced_tea.jpg '#3e2723' '#e67e22' '#fbe9d0' '#e67e22'
glass lime_soda.jpg '#1b5e20' '#c5e1a5' '#f1f8e9' '#7cb342'
glass coconut_water.jpg '#006064' '#f1f8e9' '#ffffff' '#a5d6a7'

# Profile pictures: a coloured disc with the person's initial
face() {
  local name=$1 colour=$2 letter=$3
  "$IM" -size 256x256 xc:none -fill "$colour" -draw "circle 128,128 128,4" \
    -fill white -font DejaVu-Sans-Bold -pointsize 120 -gravity center -annotate +0+4 "$letter" \
    "$out/Profile/$name"
}
face owner.png '#9b4f5c' 'S'
face cashier.png '#00897b' 'M'
face waiter.png '#3949ab' 'A'
