#!/usr/bin/env bash
# Drives the built program in a private X server with a window manager: window state, the red
# marks that pointer movements and clicks leave, labels shown and hidden, the credit box and a
# clean exit. Usage: window_test.sh PROGRAM
#
# Every check polls screenshots until the whole expected picture shows in one of them, or a bound
# runs out. What must NOT be drawn is checked in the same shot as a change that must show: the
# program handles its input in order, so once that change shows, the earlier input is handled.
set -uo pipefail

program=${1:?usage: window_test.sh PROGRAM}
bound=${E2E_WAIT_SECONDS:-10}     # for each wait; generous for a loaded two-core runner
screen_w=1280 screen_h=800

caption="This program is programmed by Zelbrin quastor (555010203040)"
box_title="Pivra"

# Client-area pixel geometry the program is laid out on (15 twips a pixel).
vx=390 vy=356.6667                # vertex
base_end=723                      # right end of the base ray
arc_r=33.3333                     # radius of the reading arc
sq_x=423.3333 sq_y=323.3333       # far corner of the right-angle square
# Labels: left top width height.
declare -A label_rect=([Label1]="0 8 129 57" [Label2]="664 368 137 41" [Label3]="344 368 97 65")

# Pointer positions, client pixels.
p46=(621 121)     # on the scale band, reads 46
p135=(159 121)    # reads 135
p90=(390 30)      # straight above the vertex, reads 90
p_inner=(390 200) # above the base line but inside the band's inner edge
p_below=(676 522) # at a band distance, but below the base line
p_label4=(152 504)

log() { printf '%s\n' "$*"; }
die_setup() { log "SETUP FAILED: $*"; exit 2; }

[[ -x $program ]] || die_setup "$program is not an executable file"
for tool in Xvfb openbox xev xauth xdotool xprop xwininfo xdpyinfo import convert awk od timeout; do
  command -v "$tool" >/dev/null || die_setup "$tool is missing (scripts/setup.sh installs it)"
done

work=$(mktemp -d "${TMPDIR:-/tmp}/pivra-e2e.XXXXXX") || die_setup "no temporary directory"
started=()    # process ids, stopped in reverse order
program_pid=

stop_all() {
  local i pid n
  for ((i = ${#started[@]} - 1; i >= 0; i--)); do
    pid=${started[i]}
    kill -0 "$pid" 2>/dev/null || continue
    kill "$pid" 2>/dev/null
    for ((n = 0; n < 40; n++)); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  rm -rf "$work"
}
trap stop_all EXIT
# A process that has ended and been waited for: its id may be reused, so it must not be killed.
forget() { local keep=() p; for p in "${started[@]}"; do [[ $p == "$1" ]] || keep+=("$p"); done; started=("${keep[@]}"); }
trap 'exit 130' INT TERM HUP

fail() { log "FAIL: $*"; abort; }
# Leaves the last screenshot and the program's output for the reader, then ends the test.
abort() {
  [[ -s $work/shot.rgb ]] &&
    convert -size ${screen_w}x${screen_h} -depth 8 "rgb:$work/shot.rgb" e2e_window_failure.png 2>/dev/null &&
    log "      last screenshot: $PWD/e2e_window_failure.png"
  if [[ -s $work/program.log ]]; then log "      program output:"; sed 's/^/      | /' "$work/program.log"; fi
  exit 1
}
pass() { log "ok   $*"; }

# A private environment: nothing of the caller's desktop, home or Qt settings leaks in.
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
export XDG_RUNTIME_DIR=$work/runtime XAUTHORITY=$work/Xauthority QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
unset QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI QT_STYLE_OVERRIDE SESSION_MANAGER
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# poll SECONDS COMMAND...: runs COMMAND until it succeeds or the time is up.
poll() {
  local deadline=$((SECONDS + $1 + 1)); shift
  until "$@"; do
    ((SECONDS >= deadline)) && return 1
    sleep 0.05
  done
}

# ---------------------------------------------------------------- X server and window manager
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
: >"$XAUTHORITY"
xauth -q -f "$XAUTHORITY" add :0 . "$cookie" || die_setup "xauth cannot write $XAUTHORITY"
Xvfb -displayfd 3 -auth "$XAUTHORITY" -screen 0 ${screen_w}x${screen_h}x24 -dpi 96 -nolisten tcp \
  -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
started+=($!)
poll "$bound" grep -qs '^[0-9]' "$work/display" ||
  { cat "$work/xvfb.log"; die_setup "Xvfb reported no display"; }
DISPLAY=:$(head -n1 "$work/display")
export DISPLAY
# The server takes any entry of its file; the clients look theirs up by display number.
xauth -q -f "$XAUTHORITY" add "$DISPLAY" . "$cookie"
poll "$bound" eval 'xdpyinfo >/dev/null 2>&1' || die_setup "Xvfb on $DISPLAY does not answer"

ob_args=()
[[ -r /etc/xdg/openbox/rc.xml ]] && ob_args=(--config-file /etc/xdg/openbox/rc.xml)
openbox --sm-disable "${ob_args[@]}" >"$work/openbox.log" 2>&1 &
started+=($!)
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
poll "$bound" wm_ready || { cat "$work/openbox.log"; die_setup "openbox did not start"; }
# openbox announces itself before it handles windows, and a window mapped while it is still
# starting may never be shown: wait until a probe window gets framed, with a new probe each try.
probe_framed() {
  local w
  w=$(timeout 5 xdotool search --onlyvisible --name '^pivra-e2e-probe$' 2>/dev/null | head -n1)
  [[ -n $w && $(xprop -id "$w" _NET_FRAME_EXTENTS 2>/dev/null) == *=* ]]
}
probe_wm() {
  local probe ok
  xev -name pivra-e2e-probe >/dev/null 2>&1 &
  probe=$!
  started+=("$probe")
  poll 1 probe_framed
  ok=$?
  kill "$probe"
  wait "$probe" 2>/dev/null
  forget "$probe"
  return $ok
}
poll $((3 * bound)) probe_wm || { cat "$work/openbox.log"; die_setup "openbox frames no window"; }
log "X server $DISPLAY and openbox are up"

# ---------------------------------------------------------------- the program and its window
# The pointer waits on the title bar, so that nothing reaches the window before the first move.
timeout 5 xdotool mousemove $((screen_w / 2)) 0 || die_setup "xdotool cannot move the pointer"
"$program" >"$work/program.log" 2>&1 &
program_pid=$!
started+=("$program_pid")

alive() { kill -0 "$program_pid" 2>/dev/null || fail "the program ended unexpectedly"; }

visible_windows() { timeout 5 xdotool search --onlyvisible --name "$1" 2>/dev/null; }
main_window() { timeout 5 xdotool search --onlyvisible --all --pid "$program_pid" --name 'Zelbrin' 2>/dev/null | head -n1; }
find_main() { alive; win=$(main_window); [[ -n $win ]]; }
poll $((3 * bound)) find_main ||
  fail "no window of the program appeared within $((3 * bound))s; the windows are:
$(xwininfo -root -tree 2>&1 | grep -v "has no name")"

title=$(xprop -id "$win" -notype _NET_WM_NAME | sed -n 's/^[^"]*"\(.*\)"$/\1/p')
[[ $title == "$caption" ]] || fail "window title is '$title', expected '$caption'"
pass "window title is the caption"

maximised() {
  local state
  state=$(xprop -id "$win" _NET_WM_STATE 2>/dev/null)
  [[ $state == *_NET_WM_STATE_MAXIMIZED_VERT* && $state == *_NET_WM_STATE_MAXIMIZED_HORZ* ]]
}
poll "$bound" maximised || fail "window is not maximised: $(xprop -id "$win" _NET_WM_STATE)"
pass "window is maximised"

# The client area with the frame around it fills the screen.
geometry() {
  local info
  info=$(xwininfo -id "$win")
  ox=$(awk '/Absolute upper-left X/ { print $NF }' <<<"$info")
  oy=$(awk '/Absolute upper-left Y/ { print $NF }' <<<"$info")
  cw=$(awk '$1 == "Width:" { print $2 }' <<<"$info")
  ch=$(awk '$1 == "Height:" { print $2 }' <<<"$info")
  read -r fl fr ft fb < <(xprop -id "$win" -notype _NET_FRAME_EXTENTS | tr -d ',' | awk '{ print $3, $4, $5, $6 }')
  [[ -n ${fb:-} ]] && ((ox - fl == 0 && oy - ft == 0 && cw + fl + fr == screen_w && ch + ft + fb == screen_h))
}
poll "$bound" geometry ||
  fail "window does not fill the screen: client ${cw:-?}x${ch:-?} at ${ox:-?},${oy:-?}, frame ${fl:-?} ${fr:-?} ${ft:-?} ${fb:-?}"
((cw >= 800 && ch >= 530)) || die_setup "client area ${cw}x${ch} is smaller than the protractor"
pass "window fills the screen less its frame (client ${cw}x${ch} at $ox,$oy)"

# ---------------------------------------------------------------- screenshots and their checks
shot=$work/shot.rgb
take_shot() { import -silent -window root -depth 8 "rgb:$shot" 2>>"$work/import.log"; }

# Sample points, client pixels (floors of the given positions): each line "x y name".
points_on_ray() { # ENDX ENDY NAME: the segment from the vertex, well clear of both ends
  awk -v x="$1" -v y="$2" -v n="$3" -v vx=$vx -v vy=$vy 'BEGIN {
    split("0.25 0.5 0.75 0.9", t, " ")
    for (i = 1; i <= 4; i++) printf "%d %d %s@%d%%\n", vx + t[i] * (x - vx), vy + t[i] * (y - vy), n, 100 * t[i] }'
}
points_on_arc() { # DEGREES...: the arc circle at those directions, counter-clockwise from the base ray
  awk -v vx=$vx -v vy=$vy -v r=$arc_r -v list="$*" 'BEGIN {
    n = split(list, a, " ")
    for (i = 1; i <= n; i++) { t = a[i] * 3.14159265 / 180
      printf "%d %d arc@%ddeg\n", vx + r * cos(t), vy - r * sin(t), a[i] } }'
}
points_on_base() {
  for x in 396 470 550 630 715; do echo "$x ${vy%.*} base-ray@x=$x"; done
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

# The colour of a client pixel in the current shot.
pixel() { # X Y -> "r g b"
  local off=$((((oy + $2) * screen_w + ox + $1) * 3))
  od -An -tu1 -j "$off" -N3 "$shot"
}
is_red() { (($1 >= 200 && $2 <= 80 && $3 <= 80)); }

# Label regions of the current shot: hash[L] and colours[L] (distinct colours).
declare -A hash colours
hash_labels() {
  local args=() l x y w h line i=0 names=()
  for l in Label1 Label2 Label3; do
    read -r x y w h <<<"${label_rect[$l]}"
    args+=('(' +clone -crop "${w}x${h}+$((ox + x))+$((oy + y))" +repage -format '%# %k\n' -write info:- +delete ')')
    names+=("$l")
  done
  while read -r line; do
    hash[${names[i]}]=${line% *}
    colours[${names[i]}]=${line#* }
    ((i++))
  done < <(convert -size ${screen_w}x${screen_h} -depth 8 "rgb:$shot" "${args[@]}" null: 2>/dev/null)
  ((i == 3))
}
# remember NAME: keeps how the labels look in the current shot, for later comparison.
declare -A look
remember() {
  local l
  hash_labels || fail "label regions could not be read"
  for l in Label1 Label2 Label3; do look[$1:$l]=${hash[$l]}; done
}

# An expectation is one of:
#   red X Y NAME | clear X Y NAME      the pixel is red / is not red
#   same L NAME | differs L NAME       a label looks as remembered under NAME / looks otherwise
#   painted L                          a label's region holds more than one colour
# evaluate EXPECTATION... fills `failed` with what does not hold in the current shot.
evaluate() {
  local e kind a b name r g bl need_labels=0
  failed=()
  for e in "$@"; do [[ $e == same* || $e == differs* || $e == painted* ]] && need_labels=1; done
  ((need_labels)) && { hash_labels || { failed+=("label regions could not be read"); return; }; }
  for e in "$@"; do
    read -r kind a b name <<<"$e"
    case $kind in
      red | clear)
        read -r r g bl < <(pixel "$a" "$b")
        if [[ $kind == red ]]; then
          is_red "$r" "$g" "$bl" || failed+=("$name ($a,$b) should be red, is rgb($r,$g,$bl)")
        else
          is_red "$r" "$g" "$bl" && failed+=("$name ($a,$b) should not be red, is rgb($r,$g,$bl)")
        fi ;;
      same | differs)
        if [[ -z ${look[$b:$a]:-} ]]; then failed+=("nothing remembered as $b")
        elif [[ $kind == same && ${hash[$a]} != "${look[$b:$a]}" ]]; then failed+=("$a should look as when $b")
        elif [[ $kind == differs && ${hash[$a]} == "${look[$b:$a]}" ]]; then failed+=("$a should not look as when $b")
        fi ;;
      painted) ((${colours[$a]} > 1)) || failed+=("$a is one flat colour") ;;
      *) failed+=("bad expectation '$e'") ;;
    esac
  done
}

# expect WHAT EXPECTATION...: polls until all hold in one screenshot; that shot stays current.
expect() {
  local what=$1; shift
  local deadline=$((SECONDS + bound + 1))
  while :; do
    alive
    take_shot || fail "$what: no screenshot"
    evaluate "$@"
    ((${#failed[@]} == 0)) && { pass "$what"; return; }
    ((SECONDS >= deadline)) && break
    sleep 0.05
  done
  log "FAIL: $what"
  printf '        %s\n' "${failed[@]}"
  abort
}
# hold WHAT MILLISECONDS EXPECTATION...: every shot for that long keeps them.
hold() {
  local what=$1 ms=$2; shift 2
  local end=$((${EPOCHREALTIME/[.,]/} + ms * 1000))
  while ((${EPOCHREALTIME/[.,]/} < end)); do
    alive
    take_shot || fail "$what: no screenshot"
    evaluate "$@"
    ((${#failed[@]} == 0)) || { log "FAIL: $what"; printf '        %s\n' "${failed[@]}"; abort; }
    sleep 0.05
  done
  pass "$what"
}

# Builders of expectations from point lists.
all() { local kind=$1; shift; "$@" | while read -r x y n; do echo "$kind $x $y $n"; done; }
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

move() { alive; timeout 5 xdotool mousemove $((ox + $1)) $((oy + $2)) || fail "xdotool cannot move the pointer"; }
click() { timeout 5 xdotool click 1 || fail "xdotool cannot click"; }
double_click() { timeout 5 xdotool click --repeat 2 --delay 60 1 || fail "xdotool cannot double-click"; }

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
box=
find_box() {
  alive
  local found
  found=$(visible_windows "^$box_title\$")
  (($(wc -w <<<"$found") == 1)) && box=$found
}
box_gone() { alive; [[ -z $(visible_windows "^$box_title\$") ]]; }
# Client positions of the box with its frame: bx0 by0 bx1 by1.
box_rect() {
  local info l r t b
  info=$(xwininfo -id "$box")
  read -r l r t b < <(xprop -id "$box" -notype _NET_FRAME_EXTENTS | tr -d ',' | awk '{ print $3, $4, $5, $6 }')
  bx0=$(($(awk '/Absolute upper-left X/ { print $NF }' <<<"$info") - ox - ${l:-0}))
  by0=$(($(awk '/Absolute upper-left Y/ { print $NF }' <<<"$info") - oy - ${t:-0}))
  bx1=$((bx0 + ${l:-0} + ${r:-0} + $(awk '$1 == "Width:" { print $2 }' <<<"$info")))
  by1=$((by0 + ${t:-0} + ${b:-0} + $(awk '$1 == "Height:" { print $2 }' <<<"$info")))
}
# What the box covers may or may not be redrawn once it closes: only points outside count.
uncovered() {
  local e kind x y
  for e in "$@"; do
    read -r kind x y _ <<<"$e"
    ((x < bx0 || x >= bx1 || y < by0 || y >= by1)) && echo "$e"
  done
}

move "${p135[@]}"
double_click
poll "$bound" find_box || fail "a double-click on the window opened no single visible box titled '$box_title'"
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
timeout 5 xdotool windowactivate --sync "$box" key Return || fail "cannot send Return to the box"
poll "$bound" box_gone || fail "Return did not close the message box"
pass "Return closes the box"
expect "clicks on the main window while the box was open marked nothing" "${open_marks[@]}"

move "${p90[@]}"
click
expect "after the box the window takes clicks again" "${base_red[@]}" "${marks90[@]}"

move "${p_below[@]}"
double_click
poll "$bound" find_box || fail "a second double-click opened no box"
box_rect
mapfile -t erased < <(uncovered "${base_red[@]}" "${no_marks[@]}")
((${#erased[@]} >= 12)) || die_setup "the box ($bx0,$by0)-($bx1,$by1) hides the sample points"
expect "a double-click off the measuring zone erased the marks and opened the box again" "${erased[@]}"
timeout 5 xdotool windowactivate --sync "$box" key Escape || fail "cannot send Escape to the box"
poll "$bound" box_gone || fail "Escape did not close the message box"
pass "Escape closes the box too"

# ---------------------------------------------------------------- closing
timeout 5 xdotool windowactivate --sync "$win" key alt+F4 || fail "cannot send alt+F4 to the window"
exited() { ! kill -0 "$program_pid" 2>/dev/null; }
poll "$bound" exited || fail "the program still runs ${bound}s after its window was closed"
wait "$program_pid"
status=$?
forget "$program_pid"
((status == 0)) || fail "the program ended with status $status after its window was closed"
pass "closing the window ends the program with status 0"
log "all checks passed"
