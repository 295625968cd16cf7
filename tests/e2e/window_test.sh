#!/usr/bin/env bash
# Drives the built program in a private X server with a window manager: window state, the red
# marks that pointer movements and clicks leave, labels shown and hidden, the credit box and a
# clean exit. Usage: window_test.sh PROGRAM
#
# What must NOT be drawn is checked in the same shot as a change that must show: the program
# handles its input in order, so once that change shows, the earlier input is handled.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

program=${1:?usage: window_test.sh PROGRAM}
[[ -x $program ]] || die_setup "$program is not an executable file"

caption="This program is programmed by Zelbrin quastor (555010203040)"
box_title="Pivra"

# Client-area pixel geometry the program is laid out on (15 twips a pixel), beside the vertex
# (vx vy) and the sample points on the rays that the harness gives.
base_end=723                      # right end of the base ray
arc_r=33.3333                     # radius of the reading arc
sq_x=423.3333 sq_y=323.3333       # far corner of the right-angle square
# Labels: left top width height.
label_rect=([Label1]="0 8 129 57" [Label2]="664 368 137 41" [Label3]="344 368 97 65")

# Pointer positions, client pixels.
p46=(621 121)     # on the scale band, reads 46
p135=(159 121)    # reads 135
p90=(390 30)      # straight above the vertex, reads 90
p_inner=(390 200) # above the base line but inside the band's inner edge
p_below=(676 522) # at a band distance, but below the base line
p_label4=(152 504)

# Sample points, client pixels (floors of the given positions): each line "x y name".
points_on_arc() { # DEGREES...: the arc circle at those directions, counter-clockwise from the base ray
  awk -v vx=$vx -v vy=$vy -v r=$arc_r -v list="$*" 'BEGIN {
    n = split(list, a, " ")
    for (i = 1; i <= n; i++) { t = a[i] * 3.14159265 / 180
      printf "%d %d arc@%ddeg\n", vx + r * cos(t), vy - r * sin(t), a[i] } }'
}
points_beyond_base() { # just past both rounded ends of the 5 px pen
  echo "380 ${vy%.*} left-of-vertex"
  echo "$((base_end + 8)) ${vy%.*} right-of-base-end"
}
points_on_square() { # on its right and top sides, a few pixels clear of the arc circle and of the 46 ray
  echo "${sq_x%.*} 333 square-right"
  echo "${sq_x%.*} 338 square-right-low"
  echo "410 ${sq_y%.*} square-top"
  echo "413 ${sq_y%.*} square-top-right"
}

# Expectations built from the sample points.
mapfile -t base_red < <(all red points_on_base; all clear points_beyond_base)
mapfile -t base_clear < <(all clear points_on_base)
mapfile -t ray46_red < <(all red points_on_ray "${p46[@]}" ray-to-46)
mapfile -t ray46_clear < <(all clear points_on_ray "${p46[@]}" ray-to-46)
mapfile -t ray135_red < <(all red points_on_ray "${p135[@]}" ray-to-135)
mapfile -t ray135_clear < <(all clear points_on_ray "${p135[@]}" ray-to-135)
mapfile -t ray90_red < <(all red points_on_ray "${p90[@]}" ray-to-90)
mapfile -t ray90_clear < <(all clear points_on_ray "${p90[@]}" ray-to-90)
mapfile -t ray_below_clear < <(all clear points_on_ray "${p_below[@]}" ray-below-base-line)
mapfile -t square_red < <(all red points_on_square)
mapfile -t square_clear < <(all clear points_on_square)
# The arc of a reading runs from the base ray up to the reading and no further.
mapfile -t arc46 < <(all red points_on_arc 8 22 34; all clear points_on_arc 62 90 120 160)
mapfile -t arc135 < <(all red points_on_arc 8 45 90 115; all clear points_on_arc 152 170)
mapfile -t no_arc < <(all clear points_on_arc 45 135 160)   # no arc at all (inside the square at 45)
marks46=("${ray46_red[@]}" "${arc46[@]}" "${ray135_clear[@]}" "${ray90_clear[@]}" "${square_clear[@]}")
marks135=("${ray135_red[@]}" "${arc135[@]}" "${ray46_clear[@]}" "${ray90_clear[@]}" "${square_clear[@]}")
marks90=("${ray90_red[@]}" "${square_red[@]}" "${no_arc[@]}" "${ray46_clear[@]}" "${ray135_clear[@]}")
no_marks=("${ray46_clear[@]}" "${ray135_clear[@]}" "${ray90_clear[@]}" "${square_clear[@]}" "${ray_below_clear[@]}")
mapfile -t -O ${#no_marks[@]} no_marks < <(all clear points_on_arc 30 90 150)

# ---------------------------------------------------------------- the program and its window
start_display
# The pointer waits on the title bar, so that nothing reaches the window before the first move.
park $((screen_w / 2)) 0
start_program "$program" Zelbrin

title=$(xprop -id "$win" -notype _NET_WM_NAME | sed -n 's/^[^"]*"\(.*\)"$/\1/p')
[[ $title == "$caption" ]] || fail "window title is '$title', expected '$caption'"
pass "window title is the caption"

await_maximised
pass "window is maximised"

# The client area with the frame around it fills the screen.
await_fill
((cw >= 800 && ch >= 530)) || die_setup "client area ${cw}x${ch} is smaller than the protractor"
pass "window fills the screen less its frame (client ${cw}x${ch} at $ox,$oy)"

# ---------------------------------------------------------------- pointer tracking and marks
expect "the window is painted, with no red drawn before any input" \
  "painted Label1" "painted Label3" "${base_clear[@]}" "${no_marks[@]}"
remember start

move "${p_inner[@]}"
expect "a movement off the scale band draws the base ray, hides the three labels, marks nothing" \
  "${base_red[@]}" "differs Label1 start" "differs Label2 start" "differs Label3 start" "${no_marks[@]}"
remember hidden

move "${p46[@]}"
expect "a movement on the scale band shows the labels, Label3 still with its first text" \
  "differs Label1 hidden" "differs Label2 hidden" "same Label3 start" "${base_red[@]}" "${no_marks[@]}"
remember on46

click
expect "a click at the 46 direction draws the pointer ray and an arc up to it; Label3 changes" \
  "${base_red[@]}" "${marks46[@]}" "same Label1 on46" "differs Label3 start" "differs Label3 hidden"
remember marked46

move "${p135[@]}"
expect "moving on the band changes Label1 and keeps the marks of the last click" \
  "differs Label1 on46" "differs Label1 hidden" "same Label3 marked46" "${base_red[@]}" "${marks46[@]}"
remember on135

click
expect "a click at the 135 direction replaces the marks: ray and arc over the top to 135" \
  "${base_red[@]}" "${marks135[@]}" "differs Label3 marked46" "differs Label3 hidden"
remember marked135

move "${p90[@]}"
click
expect "a click straight above the vertex draws the right-angle square and no arc" \
  "${base_red[@]}" "${marks90[@]}" "differs Label3 marked135" "differs Label3 marked46" "differs Label3 hidden"

move "${p_below[@]}"
expect "a movement below the base line hides the labels and leaves the marks" \
  "same Label1 hidden" "same Label2 hidden" "same Label3 hidden" "${base_red[@]}" "${marks90[@]}"
click
expect "a click after a movement out of the measuring zone leaves only the base ray" \
  "${base_red[@]}" "${no_marks[@]}" "same Label3 hidden"

move "${p46[@]}"
click
expect "the same reading marks and labels the same way again" \
  "${base_red[@]}" "${marks46[@]}" "same Label1 on46" "same Label3 marked46"
move "${p135[@]}"
expect "a movement to the 135 direction shows its reading, the marks stay" \
  "same Label1 on135" "same Label3 marked46" "${marks46[@]}"

# Label4 takes the pointer: none of this may reach the window. A movement reaching it would
# hide the labels; a click would mark 135 or erase; a double-click would open the box.
move "${p_label4[@]}"
click
double_click
hold "pointer, click and double-click over Label4 change nothing" 500 \
  "same Label1 on135" "same Label3 marked46" "${marks46[@]}"
move "${p_inner[@]}"
expect "the window takes the pointer again next to Label4" "same Label1 hidden" "${marks46[@]}"
[[ -z $(visible_windows "^$box_title\$") ]] || fail "a double-click over Label4 opened a message box"
pass "no message box after the double-click over Label4"

# ---------------------------------------------------------------- the credit box
move "${p135[@]}"
double_click
poll "$bound" find_box "$box_title" || fail "a double-click on the window opened no single visible box titled '$box_title'"
[[ $(xprop -id "$box" WM_TRANSIENT_FOR) == *"$(printf '0x%x' "$win")"* ]] ||
  fail "the message box does not belong to the main window: $(xprop -id "$box" WM_TRANSIENT_FOR)"
[[ $(xprop -id "$box" _NET_WM_STATE) == *_NET_WM_STATE_MODAL* ]] ||
  fail "the message box is not modal: $(xprop -id "$box" _NET_WM_STATE)"
pass "a double-click opens one modal box titled '$box_title' over the main window"
box_rect
mapfile -t open_red < <(uncovered "${ray135_red[@]}")
mapfile -t open_clear < <(uncovered "${ray46_clear[@]}")
((${#open_red[@]} >= 2 && ${#open_clear[@]} >= 2)) ||
  die_setup "the box ($bx0,$by0)-($bx1,$by1) hides the sample points"
open_marks=("${open_red[@]}" "${open_clear[@]}")
expect "the click of the double-click marked 135 before the box opened" "${open_marks[@]}"

# While the box is open the main window takes no pointer input.
((p46[0] < bx0 || p46[0] >= bx1 || p46[1] < by0 || p46[1] >= by1)) || die_setup "the box covers the 46 position"
move "${p46[@]}"
click
double_click
key_to "$box" Return box
poll "$bound" box_gone "$box_title" || fail "Return did not close the message box"
pass "Return closes the box"
expect "clicks on the main window while the box was open marked nothing" "${open_marks[@]}"

move "${p90[@]}"
click
expect "after the box the window takes clicks again" "${base_red[@]}" "${marks90[@]}"

move "${p_below[@]}"
double_click
poll "$bound" find_box "$box_title" || fail "a second double-click opened no box"
box_rect
mapfile -t erased < <(uncovered "${base_red[@]}" "${no_marks[@]}")
((${#erased[@]} >= 12)) || die_setup "the box ($bx0,$by0)-($bx1,$by1) hides the sample points"
expect "a double-click off the measuring zone erased the marks and opened the box again" "${erased[@]}"
key_to "$box" Escape box
poll "$bound" box_gone "$box_title" || fail "Escape did not close the message box"
pass "Escape closes the box too"

# ---------------------------------------------------------------- closing
key_to "$win" alt+F4 window
await_end || fail "the program still runs ${bound}s after its window was closed"
((status == 0)) || fail "the program ended with status $status after its window was closed"
pass "closing the window ends the program with status 0"

# ---------------------------------------------------------------- a click before any movement
# Started under a resting pointer, the window takes a click there as a click with no movement:
# the labels keep their texts, Label3 changes to "0", only the base ray is drawn.
p_resting=(390 270)  # off the scale band, off every label
park_on_client "${p_resting[@]}"
start_program "$program" Zelbrin
await_fill
expect "started under the pointer, the window is painted as at the first start" \
  "same Label1 start" "same Label2 start" "same Label3 start" "${base_clear[@]}"
click
expect "a click without a movement keeps Label1 and Label2, writes Label3, draws the base ray" \
  "${base_red[@]}" "${no_marks[@]}" "same Label1 start" "same Label2 start" \
  "differs Label3 start" "differs Label3 hidden" "painted Label3"
key_to "$win" alt+F4 window
await_end || fail "the program still runs ${bound}s after its window was closed"
((status == 0)) || fail "the program ended with status $status after its window was closed"
pass "the second start ends as the first, with status 0"
log "all checks passed"
