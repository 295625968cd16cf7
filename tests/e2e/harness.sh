# Machinery of the end-to-end test, sourced by its scenario: a private X server with a window
# manager that frames windows, the program started in it and its window found, screenshots and
# expectations on them, the pointer, message boxes, and cleaning up.
#
# A scenario calls start_display once, then start_program (as often as it needs; each start
# finds the window as `win`) and await_fill before it points at the window or reads its pixels:
# client positions are measured from the client area's corner (ox, oy). To have the pointer
# resting on the window when the program starts, park_on_client moves it where the window
# will be: a maximised window takes the place of the one before it. A scenario may set the
# screen's size (screen_w screen_h, device pixels) and its name (scenario) before start_display.
#
# Every expectation polls screenshots until all of it shows in one of them, or a bound runs out.
# Whatever the program writes is shown when the test ends, whether it passed or not.

bound=${E2E_WAIT_SECONDS:-10}     # for each wait; generous for a loaded two-core runner
screen_w=1280 screen_h=800
scenario=window

log() { printf '%s\n' "$*"; }
die_setup() { log "SETUP FAILED: $*"; exit 2; }
pass() { log "ok   $*"; }
fail() { log "FAIL: $*"; abort; }
# Leaves the last screenshot for the reader, then ends the test.
abort() {
  [[ -s $work/shot.rgb ]] &&
    convert -size ${screen_w}x${screen_h} -depth 8 "rgb:$work/shot.rgb" "e2e_${scenario}_failure.png" 2>/dev/null &&
    log "      last screenshot: $PWD/e2e_${scenario}_failure.png"
  exit 1
}
show_output() {
  if [[ -s $work/program.log ]]; then log "program output:"; sed 's/^/  | /' "$work/program.log"; fi
}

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
  show_output
  rm -rf "$work"
}
trap stop_all EXIT
# A process that has ended and been waited for: its id may be reused, so it must not be killed.
forget() { local keep=() p; for p in "${started[@]}"; do [[ $p == "$1" ]] || keep+=("$p"); done; started=("${keep[@]}"); }
trap 'exit 130' INT TERM HUP

# poll SECONDS COMMAND...: runs COMMAND until it succeeds or the time is up.
poll() {
  local deadline=$((SECONDS + $1 + 1)); shift
  until "$@"; do
    ((SECONDS >= deadline)) && return 1
    sleep 0.05
  done
}

# ---------------------------------------------------------------- X server and window manager
# A private environment (nothing of the caller's desktop, home or Qt settings leaks in), Xvfb
# and openbox, up once openbox frames a probe window.
start_display() {
  local tool cookie ob_args=()
  for tool in Xvfb openbox xev xauth xdotool xprop xwininfo xdpyinfo import convert awk od timeout; do
    command -v "$tool" >/dev/null || die_setup "$tool is missing (scripts/setup.sh installs it)"
  done

  export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
  export XDG_RUNTIME_DIR=$work/runtime XAUTHORITY=$work/Xauthority QT_QPA_PLATFORM=xcb
  unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
  unset QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI QT_STYLE_OVERRIDE SESSION_MANAGER
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"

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

  [[ -r /etc/xdg/openbox/rc.xml ]] && ob_args=(--config-file /etc/xdg/openbox/rc.xml)
  openbox --sm-disable "${ob_args[@]}" >"$work/openbox.log" 2>&1 &
  started+=($!)
  poll "$bound" wm_ready || { cat "$work/openbox.log"; die_setup "openbox did not start"; }
  # openbox announces itself before it handles windows, and a window mapped while it is still
  # starting may never be shown: wait until a probe window gets framed, with a new probe each try.
  poll $((3 * bound)) probe_wm || { cat "$work/openbox.log"; die_setup "openbox frames no window"; }
  log "X server $DISPLAY and openbox are up"
}
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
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

# ---------------------------------------------------------------- the program and its window
# park X Y: the pointer to screen position X Y, before the program starts.
park() { timeout 5 xdotool mousemove "$1" "$2" || die_setup "xdotool cannot move the pointer"; }
# park_on_client X Y: the pointer to where client position X Y of the next window will be, the
# place of the window of the last start.
park_on_client() {
  [[ -n ${ox:-} ]] || die_setup "park_on_client: no window has been placed yet"
  park $((ox + $1)) $((oy + $2))
}

# start_program PROGRAM NAME: starts PROGRAM and finds its visible window with a name that
# matches NAME, as `win`.
start_program() {
  "$1" >>"$work/program.log" 2>&1 &
  program_pid=$!
  started+=("$program_pid")
  window_name=$2
  poll $((3 * bound)) find_main ||
    fail "no window of the program appeared within $((3 * bound))s; the windows are:
$(xwininfo -root -tree 2>&1 | grep -v "has no name")"
}
alive() { kill -0 "$program_pid" 2>/dev/null || fail "the program ended unexpectedly"; }
visible_windows() { timeout 5 xdotool search --onlyvisible --name "$1" 2>/dev/null; }
main_window() { timeout 5 xdotool search --onlyvisible --all --pid "$program_pid" --name "$window_name" 2>/dev/null | head -n1; }
find_main() { alive; win=$(main_window); [[ -n $win ]]; }

maximised() {
  local state
  state=$(xprop -id "$win" _NET_WM_STATE 2>/dev/null)
  [[ $state == *_NET_WM_STATE_MAXIMIZED_VERT* && $state == *_NET_WM_STATE_MAXIMIZED_HORZ* ]]
}
await_maximised() { poll "$bound" maximised || fail "window is not maximised: $(xprop -id "$win" _NET_WM_STATE)"; }

# The client area with the frame around it fills the screen: sets the client's place and size
# (ox oy cw ch) and the frame's extents (fl fr ft fb).
fills_screen() {
  local info
  info=$(xwininfo -id "$win")
  ox=$(awk '/Absolute upper-left X/ { print $NF }' <<<"$info")
  oy=$(awk '/Absolute upper-left Y/ { print $NF }' <<<"$info")
  cw=$(awk '$1 == "Width:" { print $2 }' <<<"$info")
  ch=$(awk '$1 == "Height:" { print $2 }' <<<"$info")
  read -r fl fr ft fb < <(xprop -id "$win" -notype _NET_FRAME_EXTENTS | tr -d ',' | awk '{ print $3, $4, $5, $6 }')
  [[ -n ${fb:-} ]] && ((ox - fl == 0 && oy - ft == 0 && cw + fl + fr == screen_w && ch + ft + fb == screen_h))
}
await_fill() {
  poll "$bound" fills_screen ||
    fail "window does not fill the screen: client ${cw:-?}x${ch:-?} at ${ox:-?},${oy:-?}, frame ${fl:-?} ${fr:-?} ${ft:-?} ${fb:-?}"
}

# key_to WINDOW KEY WHAT: activates WINDOW, the WHAT, and types KEY into it.
key_to() { timeout 5 xdotool windowactivate --sync "$1" key "$2" || fail "cannot send $2 to the $3"; }

# await_end: waits for the program to end and leaves its exit status in `status`.
await_end() {
  poll "$bound" ended || return 1
  wait "$program_pid"
  status=$?
  forget "$program_pid"
}
ended() { ! kill -0 "$program_pid" 2>/dev/null; }

# ---------------------------------------------------------------- screenshots and their checks
shot=$work/shot.rgb
take_shot() { import -silent -window root -depth 8 "rgb:$shot" 2>>"$work/import.log"; }

# The colour of a client pixel in the current shot.
pixel() { # X Y -> "r g b"
  local off=$((((oy + $2) * screen_w + ox + $1) * 3))
  od -An -tu1 -j "$off" -N3 "$shot"
}
is_red() { (($1 >= 200 && $2 <= 80 && $3 <= 80)); }

# The labels that expectations compare, each with its client rectangle "left top width height";
# the scenario fills it in.
declare -A label_rect=()
# Label regions of the current shot: hash[L] and colours[L] (distinct colours).
declare -A hash colours
hash_labels() {
  local args=() l x y w h line i=0 names=()
  for l in "${!label_rect[@]}"; do
    read -r x y w h <<<"${label_rect[$l]}"
    args+=('(' +clone -crop "${w}x${h}+$((ox + x))+$((oy + y))" +repage -format '%# %k\n' -write info:- +delete ')')
    names+=("$l")
  done
  while read -r line; do
    hash[${names[i]}]=${line% *}
    colours[${names[i]}]=${line#* }
    ((i++))
  done < <(convert -size ${screen_w}x${screen_h} -depth 8 "rgb:$shot" "${args[@]}" null: 2>/dev/null)
  ((i == ${#names[@]}))
}
# remember NAME: keeps how the labels look in the current shot, for later comparison.
declare -A look
remember() {
  local l
  hash_labels || fail "label regions could not be read"
  for l in "${!label_rect[@]}"; do look[$1:$l]=${hash[$l]}; done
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

# all KIND COMMAND...: an expectation of KIND (red or clear) for each "x y name" line that
# COMMAND prints.
all() { local kind=$1; shift; "$@" | while read -r x y n; do echo "$kind $x $y $n"; done; }

# ---------------------------------------------------------------- where the window draws
# The window's geometry in its own pixels (15 twips a pixel); sample points come out in the
# screen's device pixels, at the scale factor `scale`, which a scenario may set.
scale=1
vx=390 vy=356.6667  # the vertex
dev() { awk -v s="$scale" -v v="$1" 'BEGIN { printf "%d", v * s }'; }
# points_on_ray X Y NAME: points on the segment from the vertex to device pixel X Y, well clear of
# both ends, each line "x y name".
points_on_ray() {
  awk -v s="$scale" -v x="$1" -v y="$2" -v n="$3" -v vx=$vx -v vy=$vy 'BEGIN {
    split("0.25 0.5 0.75 0.9", t, " ")
    for (i = 1; i <= 4; i++) printf "%d %d %s@%d%%\n", s * vx + t[i] * (x - s * vx), s * vy + t[i] * (y - s * vy), n, 100 * t[i] }'
}
points_on_base() { for x in 396 470 550 630 715; do echo "$(dev $x) $(dev $vy) base-ray@x=$x"; done; }

# ---------------------------------------------------------------- the pointer on the window
move() { alive; timeout 5 xdotool mousemove $((ox + $1)) $((oy + $2)) || fail "xdotool cannot move the pointer"; }
click() { timeout 5 xdotool click 1 || fail "xdotool cannot click"; }
double_click() { timeout 5 xdotool click --repeat 2 --delay 60 1 || fail "xdotool cannot double-click"; }

# ---------------------------------------------------------------- message boxes
box=
# find_box TITLE: exactly one visible window with that title, as `box`.
find_box() {
  alive
  local found
  found=$(visible_windows "^$1\$")
  (($(wc -w <<<"$found") == 1)) && box=$found
}
# box_gone TITLE: no visible window with that title.
box_gone() { alive; [[ -z $(visible_windows "^$1\$") ]]; }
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
