#!/usr/bin/env bash
# Drives the built program at a screen scale factor, where Qt rounds pointer positions to whole
# logical pixels: readings are taken where the pointer is, to the device pixel, and the first
# movement counts from one device pixel on. Usage: scale_test.sh PROGRAM SCALE [FROM]
# SCALE is 1.25, 1.5 or 2; FROM is where Qt takes it from: qt (QT_SCALE_FACTOR, the default) or
# desktop (the X resource Xft.dpi, as a desktop sets it: 96 dots per inch a logical inch).
#
# Readings are read back from Label1: it looks the same whenever it shows the same number, so
# each expected number is first shown with the pointer in the middle of its one-degree sector,
# where the exact and the rounded position read the same.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

program=${1:?usage: scale_test.sh PROGRAM SCALE}
scale=${2:?usage: scale_test.sh PROGRAM SCALE [FROM]}
from=${3:-qt}
[[ -x $program ]] || die_setup "$program is not an executable file"
scenario=scale_${scale}_$from

# Device pixels of the client area, counted from its top-left corner. Each case is a pixel where
# the reading of the exact position (pixel / scale x 15 twips) differs from that of the position
# Qt rounds it to, the nearest logical pixel; "-" is no reading (outside the measuring zone). The
# angles are those worked out from the base ray, which the reading rounds up. Each mark for k
# degrees stands a little clockwise of k, so a pointer on its ink reads k (k + 1 on some marks
# from 166 on, as on 179).
#   x y exact rounded where
case $scale in
  1.25)
    screen_w=1280 screen_h=800
    cases=(
      "767 166 46 45 on the ink of the 46 mark: 45.03 degrees; rounded to (614, 133), 44.96"
      "93 376 170 171 on the ink of the 170 mark: 169.96 degrees; rounded to (74, 301), 170.01"
      "99 391 172 173 on the ink of the 172 mark: 171.97 degrees; rounded to (79, 313), 172.01"
      "93 432 178 179 on the ink of the 178 mark: 177.99 degrees; rounded to (74, 346), 178.07"
      "862 444 - 1 299.60 pixels from the vertex, inside the band; rounded to (690, 355), 300.00"
    )
    resting=(777 151) ;;  # 621.6 logical, rounded to 622, as 778 is
  1.5)
    screen_w=1280 screen_h=800
    cases=(
      "1073 526 2 1 on the ink of the 2 mark: 1.06 degrees; rounded to (715, 351), 0.9993"
      "111 451 170 171 on the ink of the 170 mark: 169.95 degrees; rounded to (74, 301), 170.01"
      "117 469 172 173 on the ink of the 172 mark: 171.97 degrees; rounded to (78, 313), 172.03"
      "117 527 180 179 on the ink of the 179 mark: 179.02 degrees; rounded to (78, 351), 178.96"
      "1034 504 4 - 300.05 pixels from the vertex; rounded to (689, 336), 299.71, inside the band"
    )
    resting=(931 181) ;;  # 620.67 logical, rounded to 621, as 932 is
  2)
    screen_w=1800 screen_h=1200  # the whole picture, the credit line too
    cases=(
      "1430 701 2 1 on the ink of the 2 mark: 1.09 degrees; rounded to (715, 351), 0.9993"
      "1225 267 46 45 on the ink of the 46 mark: 45.09 degrees; rounded to (613, 134), 44.96"
      "147 601 170 171 on the ink of the 170 mark: 169.94 degrees; rounded to (74, 301), 170.01"
      "143 623 172 173 on the ink of the 172 mark: 171.93 degrees; rounded to (72, 312), 172.004"
      "1511 713 1 - just above the base line, row 356.5; rounded to (756, 357), below it"
    )
    resting=(1243 243) ;;  # 621.5 logical, rounded to 622, as 1244 is
  *) die_setup "no cases for scale $scale" ;;
esac

# Geometry in logical pixels (15 twips a pixel), turned into device pixels where it is used.
move_off_band() { move $(dev 390) $(dev 200); }  # above the base line, inside the band
# A label's rectangle "left top width height" in logical pixels, as the whole device pixels
# inside it, one pixel in from each edge, where a fractional scale blends the edges.
device_rect() {
  awk -v s="$scale" -v l="$1" -v t="$2" -v w="$3" -v h="$4" 'function ceil(v) { return v == int(v) ? v : int(v) + 1 }
    BEGIN { x0 = ceil(l * s) + 1; y0 = ceil(t * s) + 1; x1 = int((l + w) * s) - 1; y1 = int((t + h) * s) - 1
      printf "%d %d %d %d", x0, y0, x1 - x0, y1 - y0 }'
}
label_rect=([Label1]="$(device_rect 0 8 129 57)" [Label2]="$(device_rect 664 368 137 41)"
  [Label3]="$(device_rect 344 368 97 65)")
# The device pixel in the middle of the sector that reads N: 333 pixels from the vertex, at
# N - 0.5 degrees.
sector_middle() {
  awk -v s="$scale" -v n="$1" -v vx=$vx -v vy=$vy 'BEGIN { t = (n - 0.5) * 3.14159265358979 / 180
    printf "%d %d", int(s * (vx + 333 * cos(t)) + 0.5), int(s * (vy - 333 * sin(t)) + 0.5) }'
}
mapfile -t base_red < <(all red points_on_base)

# remember_reading N: Label1 as it shows N, once.
declare -A shows=()
remember_reading() {
  [[ -n ${shows[$1]:-} ]] && return
  move_off_band
  expect "off the band, the labels are hidden" "same Label1 hidden"
  move $(sector_middle "$1")
  expect "Label1 shows $1 in the middle of its sector" "differs Label1 hidden" "painted Label1"
  remember "reads$1"
  shows[$1]=1
}

start_display
case $from in
  qt) export QT_SCALE_FACTOR=$scale ;;
  desktop)
    command -v xrdb >/dev/null || die_setup "xrdb is missing (scripts/setup.sh installs it)"
    xrdb -merge <<<"Xft.dpi: $(awk -v s="$scale" 'BEGIN { print 96 * s }')" ||
      die_setup "xrdb cannot set Xft.dpi" ;;
  *) die_setup "no such source of the scale: $from" ;;
esac
log "scale factor $scale from $from on a ${screen_w}x${screen_h} screen"

# ---------------------------------------------------------------- readings where the pointer is
park $((screen_w / 2)) 0  # on the title bar
start_program "$program" Zelbrin
await_maximised
await_fill
expect "the window is painted" "painted Label1"
remember start
move_off_band
expect "a movement off the band hides the labels" "differs Label1 start" "${base_red[@]}"
remember hidden

for c in "${cases[@]}"; do
  read -r x y exact rounded where <<<"$c"
  for n in $exact $rounded; do [[ $n == - ]] || remember_reading "$n"; done
done
for c in "${cases[@]}"; do
  read -r x y exact rounded where <<<"$c"
  if [[ $exact == - ]]; then
    move $(sector_middle "$rounded")
    expect "the pointer back on the band" "same Label1 reads$rounded"
    move "$x" "$y"
    expect "at device pixel ($x, $y), no reading where Qt's rounding reads $rounded ($where)" \
      "same Label1 hidden"
  else
    move_off_band
    expect "the pointer off the band" "same Label1 hidden"
    move "$x" "$y"
    if [[ $rounded == - ]]; then
      expect "at device pixel ($x, $y), $exact where Qt's rounding gives no reading ($where)" \
        "same Label1 reads$exact"
    else
      expect "at device pixel ($x, $y), $exact, not $rounded ($where)" \
        "same Label1 reads$exact" "differs Label1 reads$rounded"
    fi
  fi
done
remember_reading 46  # what the first movement below reads
key_to "$win" alt+F4 window
await_end || fail "the program still runs ${bound}s after its window was closed"
((status == 0)) || fail "the program ended with status $status"

# ---------------------------------------------------------------- the first movement
# Resting on a device pixel whose logical position rounds as its right-hand neighbour's does.
x=${resting[0]} y=${resting[1]}
mapfile -t ray_red < <(all red points_on_ray $((x + 1)) "$y" ray-to-the-pointer)
mapfile -t ray_clear < <(all clear points_on_ray "$x" "$y" ray-to-the-resting-spot)

park_on_client "$x" "$y"
start_program "$program" Zelbrin
await_fill
expect "started under the pointer, the window shows its first texts" \
  "same Label1 start" "same Label2 start" "same Label3 start"
click
expect "a click with no movement keeps Label1 and Label2, writes Label3, marks no angle" \
  "${base_red[@]}" "${ray_clear[@]}" "same Label1 start" "same Label2 start" "differs Label3 start"
remember zero
key_to "$win" alt+F4 window
await_end && ((status == 0)) || fail "the program did not end with status 0 after its window was closed"

park_on_client "$x" "$y"
start_program "$program" Zelbrin
await_fill
expect "started under the pointer again" "same Label1 start" "same Label3 start"
move $((x + 1)) "$y"
expect "a first movement of one device pixel shows the reading there" "same Label1 reads46"
click
expect "a click after it marks the angle and writes it under the vertex" \
  "${base_red[@]}" "${ray_red[@]}" "same Label1 reads46" "differs Label3 zero" "differs Label3 start"
key_to "$win" alt+F4 window
await_end && ((status == 0)) || fail "the program did not end with status 0 after its window was closed"
pass "each start ends with status 0"
log "all checks passed"
