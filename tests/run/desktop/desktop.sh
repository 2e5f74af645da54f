#!/usr/bin/env bash
# desktop.sh CHECK GAME WORKDIR [BUILD_DIR]: the game as a desktop program.
#   no_display  a windowed start without a display refuses with a message (the first line it
#               prints) and exit code 1;
#               asking for SDL's offscreen driver by name still runs
#   escape      Escape (the system back button) ends the game
#   install     `cmake --install` of BUILD_DIR: the tree, its validators, and the installed
#               game finding its content from its own prefix
#   home_install  `cmake --install --prefix` into a home-like folder: the reminder units land
#               where the user's service manager reads them and start the installed game
#   fit         under Xvfb screens of 1366 x 768 and 1024 x 600 with a window manager: the
#               window opens whole on the screen, title bar included, with the game's icon
#               and the desktop entry's window class, comes back fullscreen after F11, and at
#               a saved size where that fits
#   minimised   under Xvfb with a window manager: minimised for 5 s the game uses under 2 % of
#               a core, logs "Paused", and its game clock stands still; restored it logs
#               "Resumed" and draws again (a screenshot scripted later in game time)
#   window      under Xvfb with real mouse events: a click on the middle card opens the garage,
#               the window's picture is a real one, the layout follows a resize, F11 goes
#               fullscreen and back, Escape quits
set -u
check=$1 game=$2 work=$3 build=${4:-}
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
fail() { echo "FAIL: $*"; exit 1; }
skip() { echo "SKIP: $*"; exit 77; }
app_id=org.boltbuggies.BoltBuggies
# start_display WxH: an Xvfb screen of that size in $DISPLAY (skips when Xvfb cannot start).
start_display() {
  command -v Xvfb >/dev/null || skip "Xvfb cannot start: it is not installed"
  rm -f display.txt
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>display.txt 2>xvfb.txt &
  xvfb=$!
  for _ in $(seq 100); do [ -s display.txt ] && break; sleep 0.1; done
  [ -s display.txt ] || skip "Xvfb cannot start: $(tail -2 xvfb.txt)"
  export DISPLAY=:$(cat display.txt)
}
wait_for() {  # wait_for LINE [LOG [N]]: up to 30 s for the log to hold N lines with LINE (1)
  for _ in $(seq 300); do
    [ "$(grep -cF "$1" "${2:-err.txt}")" -ge "${3:-1}" ] && return 0
    sleep 0.1
  done
  fail "no '$1' in the log: $(tail -3 "${2:-err.txt}")"
}
# wait_gone PID: up to 10 s for the game to end, then its exit code must be 0.
wait_gone() {
  for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$1" 2>/dev/null && fail "Escape did not end the game"
  wait "$1" || fail "the game exited with $?: $(tail -3 err.txt)"
}

case $check in
  no_display)
    # Leak reports would turn any exit code into 1; the exit code is what is checked here. A
    # login session always has a runtime folder; without one the Wayland library says so first.
    mkdir -p -m 700 runtime
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$work/runtime" \
      ASAN_OPTIONS=detect_leaks=0 \
      "$game" --seconds 5 --data-dir data >out.txt 2>err.txt
    rc=$?
    [ $rc -eq 1 ] || fail "exit code $rc, not 1: $(tail -2 err.txt)"
    grep -q "no display" err.txt || fail "no message about the display: $(tail -2 err.txt)"
    head -1 err.txt | grep -q "no display" || fail "printed before the display line: $(head -2 err.txt)"
    grep -q -- "--headless" err.txt || fail "the message does not point at --headless"
    echo "message: $(grep 'no display' err.txt)"
    env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
      ASAN_OPTIONS=detect_leaks=0 \
      "$game" --seconds 0.5 --data-dir data >out.txt 2>err.txt
    rc=$?
    [ $rc -eq 0 ] || fail "SDL_VIDEODRIVER=offscreen, asked for by name, exit code $rc"
    ;;
  escape)
    printf '0.50 key down escape\n0.55 key up escape\n2.00 screenshot late.png\n' >escape.txt
    "$game" --headless --log --seconds 3 --script escape.txt --data-dir data >out.txt 2>err.txt
    rc=$?
    [ $rc -eq 0 ] || fail "exit code $rc"
    grep -q "OnSceneLoaded: SelectCarScene" err.txt || fail "the cars never showed"
    [ -e late.png ] && fail "the game ran on after Escape"
    ;;
  install)
    DESTDIR="$work/root" cmake --install "$build" >install.txt 2>&1 ||
      fail "install: $(tail -3 install.txt)"
    prefix=$(find root -path '*/bin/boltbuggies' -type f | head -1)
    [ -n "$prefix" ] || fail "no bin/boltbuggies installed"
    prefix=$work/${prefix%/bin/boltbuggies}
    (cd "$prefix" && find . -path ./share/boltbuggies -prune -o -type f -print | sort) >tree.txt
    echo "installed under $prefix:" && cat tree.txt
    share=$prefix/share
    for f in bin/boltbuggies share/boltbuggies/catalogue/cars.json \
             share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
             share/icons/hicolor/scalable/apps/$app_id.svg; do
      [ -f "$prefix/$f" ] || fail "$f not installed"
    done
    [ "$(find "$share/boltbuggies/sounds" -name '*.wav' | wc -l)" -ge 5 ] ||
      fail "the synthesized sounds are not installed"
    find "$share/boltbuggies" -name README.md | grep -q . && fail "notes for developers installed"
    for size in 16 32 48 64 128 256 512; do
      png=$share/icons/hicolor/${size}x${size}/apps/$app_id.png
      [ -f "$png" ] || fail "no ${size}x${size} icon"
      dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
      [ "$dims" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $dims"
    done
    grep -qx "Icon=$app_id" "$share/applications/$app_id.desktop" || fail "desktop entry icon"
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" \
      "$share/metainfo/$app_id.metainfo.xml" || fail "metainfo does not launch the desktop entry"
    command -v desktop-file-validate >/dev/null || fail "desktop-file-validate missing (install-deps)"
    command -v appstreamcli >/dev/null || fail "appstreamcli missing (install-deps)"
    desktop-file-validate "$share/applications/$app_id.desktop" >validate.txt 2>&1 ||
      fail "desktop-file-validate: $(cat validate.txt)"
    appstreamcli validate --no-net "$share/metainfo/$app_id.metainfo.xml" >>validate.txt 2>&1 ||
      fail "appstreamcli validate: $(tail -5 validate.txt)"
    # No environment variable tells the installed game where it lives.
    env -u BB_CONTENT_DIR -u BB_SOUNDS_DIR "$prefix/bin/boltbuggies" --headless --log \
      --seconds 1.5 --data-dir data >out.txt 2>err.txt || fail "installed game: $(tail -3 err.txt)"
    grep -qxF "Content from $share/boltbuggies" err.txt ||
      fail "content not from the prefix: $(grep 'Content from' err.txt)"
    grep -q "OnSceneLoaded: SelectCarScene" err.txt || fail "the installed game shows no cars"
    grep -q "cannot load" err.txt && fail "installed files missing: $(grep 'cannot load' err.txt)"
    ;;
  home_install)
    # A grown-up's one-user install: HOME is this folder, the prefix its ~/.local.
    export HOME=$work/home
    cmake --install "$build" --prefix "$HOME/.local" >install.txt 2>&1 ||
      fail "install: $(tail -3 install.txt)"
    units=$HOME/.local/share/systemd/user
    service=$units/boltbuggies-reminders.service
    [ -f "$service" ] && [ -f "$units/boltbuggies-reminders.timer" ] ||
      fail "the reminder units are not in ~/.local/share/systemd/user: $(grep systemd install.txt)"
    exec_start=$(sed -n 's/^ExecStart=//p' "$service")
    echo "ExecStart=$exec_start"
    game_path=${exec_start%% *}
    [ "$game_path" = "$HOME/.local/bin/boltbuggies" ] || fail "ExecStart starts $game_path"
    [ -x "$game_path" ] || fail "ExecStart's $game_path is not an installed program"
    if command -v systemd-analyze >/dev/null; then
      mkdir -p -m 700 runtime
      XDG_RUNTIME_DIR=$work/runtime systemd-analyze --user verify "$service" \
        "$units/boltbuggies-reminders.timer" >verify.txt 2>&1 || fail "verify: $(cat verify.txt)"
    fi
    ;;
  window)
    for tool in xdotool xwd python3; do
      command -v $tool >/dev/null || fail "$tool missing (scripts/install-deps.sh)"
    done
    game_pid= xvfb=
    trap 'kill $game_pid $xvfb 2>/dev/null; wait 2>/dev/null' EXIT
    start_display 1600x900
    # The window run checks what it shows; leaks of the X and GL libraries are not ours, and
    # the headless runs check our own.
    ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy \
      "$game" --log --seconds 60 --screen 1280x720 --data-dir data >out.txt 2>err.txt &
    game_pid=$!
    wait_for "OnSceneLoaded: SelectCarScene"
    wid=$(xdotool search --sync --onlyvisible --name "Bolt Buggies" | head -1)
    [ -n "$wid" ] || fail "no window named Bolt Buggies"
    sleep 1.5  # the carousel settles
    # The middle card sits a little above the window's middle.
    xdotool mousemove --window "$wid" 640 330 click 1
    wait_for "Go To Garage: "
    wait_for "OnSceneLoaded: GarageScene"
    sleep 1
    xwd -id "$wid" -silent >garage.xwd || fail "xwd could not read the window"
    read -r size colours top < <(python3 "$here/xwdpng.py" garage.xwd garage.png)
    echo "window picture: $size, $colours colours, commonest $top"
    [ "$size" = 1280x720 ] || fail "the window is $size"
    [ "$colours" -ge 40 ] || fail "the window shows $colours colours: not a real picture"
    awk -v t="$top" 'BEGIN { exit !(t < 0.9) }' || fail "one colour covers $top of the window"
    # The drawing follows the window as it changes.
    xdotool windowsize "$wid" 900 700
    wait_for "Window size 900x700"
    sleep 0.5
    xwd -id "$wid" -silent >resized.xwd
    read -r size colours top < <(python3 "$here/xwdpng.py" resized.xwd resized.png)
    [ "$size" = 900x700 ] || fail "the resized window is $size"
    [ "$colours" -ge 40 ] || fail "the resized window shows $colours colours"
    # F11: fullscreen over the whole 1600 x 900 screen, and back. (Without a window manager
    # X gives the window its old size back only through one, so only the switch shows.)
    xdotool key --window "$wid" F11
    wait_for "Fullscreen on"
    wait_for "Window size 1600x900"
    sleep 0.3
    xdotool key --window "$wid" F11
    wait_for "Fullscreen off"
    xdotool key --window "$wid" Escape
    wait_gone $game_pid
    game_pid=
    ;;
  minimised)
    for tool in xdotool openbox; do
      command -v $tool >/dev/null || fail "$tool missing (scripts/install-deps.sh)"
    done
    game_pid= xvfb= wm=
    trap 'kill $game_pid $wm $xvfb 2>/dev/null; wait 2>/dev/null' EXIT
    start_display 1366x768
    openbox --sm-disable >wm.txt 2>&1 &
    wm=$!
    # Game time stands still while minimised: the screenshot at 4 s comes only after the restore.
    printf '4.00 screenshot after.png\n' >shot.txt
    ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy \
      "$game" --log --seconds 60 --screen 1024x576 --script shot.txt --data-dir data \
      >out.txt 2>err.txt &
    game_pid=$!
    wait_for "OnSceneLoaded: SelectCarScene"
    wid=$(xdotool search --sync --onlyvisible --name "Bolt Buggies" | head -1)
    [ -n "$wid" ] || fail "no window named Bolt Buggies"
    # A window that gains its focus after it opens pauses and resumes once: first the window
    # has its focus and the game has resumed, then the minimise's own pause is waited for.
    xdotool windowactivate --sync "$wid"
    for _ in $(seq 100); do
      paused=$(grep -cF "Paused" err.txt) resumed=$(grep -cF "Resumed" err.txt)
      [ "$paused" -eq "$resumed" ] && break
      sleep 0.1
    done
    xdotool windowminimize "$wid"
    wait_for "Paused" err.txt $((paused + 1))
    sleep 0.5  # the last frame and the window manager's own work
    cpu() { awk '{ print $14 + $15 }' "/proc/$game_pid/stat"; }
    ticks=$(getconf CLK_TCK)
    before=$(cpu) start=$(date +%s.%N)
    sleep 5
    after=$(cpu) end=$(date +%s.%N)
    share=$(awk -v a="$after" -v b="$before" -v t="$ticks" -v s="$start" -v e="$end" \
      'BEGIN { printf "%.2f", 100 * (a - b) / t / (e - s) }')
    echo "minimised for 5 s: $share % of a core"
    awk -v p="$share" 'BEGIN { exit !(p < 2) }' || fail "minimised, the game used $share % of a core"
    [ -e after.png ] && fail "the game clock ran on while minimised"
    xdotool windowactivate "$wid"
    wait_for "Resumed" err.txt $((resumed + 1))
    wait_for "Screenshot after.png"
    [ "$(grep -n 'Resumed' err.txt | tail -1 | cut -d: -f1)" -lt \
      "$(grep -n 'Screenshot after.png' err.txt | cut -d: -f1)" ] || fail "drew before it was back"
    xdotool key --window "$wid" Escape
    wait_gone $game_pid
    game_pid=
    ;;
  fit)
    for tool in xdotool xprop xwininfo openbox; do
      command -v $tool >/dev/null || fail "$tool missing (scripts/install-deps.sh)"
    done
    entry=$build/packaging/$app_id.desktop
    wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
    [ -n "$wm_class" ] || fail "the desktop entry names no StartupWMClass"
    icon_size=$(sed -n 's/^<svg[^>]* width="\([0-9]*\)" height="\([0-9]*\)".*/\1,\2/p' \
      "$here/../../../content/icon.svg")
    game_pid= xvfb= wm=
    trap 'kill $game_pid $wm $xvfb 2>/dev/null; wait 2>/dev/null' EXIT
    for screen in 1366x768 1024x600; do
      start_display "$screen"
      openbox --sm-disable >wm.txt 2>&1 &
      wm=$!
      sw=${screen%x*} sh=${screen#*x}
      for run in first again; do
        # The window run checks what it shows; leaks of the X libraries are not ours.
        ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy \
          "$game" --log --seconds 60 --data-dir "data_$screen" >out.txt 2>err.txt &
        game_pid=$!
        wait_for "OnSceneLoaded: SelectCarScene"
        wid=$(xdotool search --sync --onlyvisible --name "Bolt Buggies" | head -1)
        [ -n "$wid" ] || fail "no window named Bolt Buggies"
        [ $run = again ] && break
        # The window manager frames the window and the game sets its icon in their own time:
        # up to 10 s for both (a busy machine is slow, not wrong).
        for _ in $(seq 100); do
          xprop -id "$wid" _NET_FRAME_EXTENTS | grep -q '= ' &&
            xprop -id "$wid" -notype 32c _NET_WM_ICON | grep -q '= ' && break
          sleep 0.1
        done
        sleep 0.2  # and places it, after the frame
        # The size from xdotool; the place from xwininfo, as xdotool adds the frame's offset
        # to it a second time under a reparenting window manager.
        eval "$(xdotool getwindowgeometry --shell "$wid")"
        X=$(xwininfo -id "$wid" | sed -n 's/.*Absolute upper-left X: *//p')
        Y=$(xwininfo -id "$wid" | sed -n 's/.*Absolute upper-left Y: *//p')
        read -r left right top bottom < <(xprop -id "$wid" _NET_FRAME_EXTENTS |
          sed -n 's/.*= //p' | tr -d ,)
        [ -n "$top" ] || fail "the window manager drew no frame"
        echo "$screen: window ${WIDTH}x$HEIGHT at $X,$Y, frame $left $right $top $bottom"
        [ "$top" -gt 0 ] && [ $((Y - top)) -ge 0 ] || fail "$screen: the title bar is off the top"
        [ $((X - left)) -ge 0 ] && [ $((X + WIDTH + right)) -le "$sw" ] ||
          fail "$screen: the window is wider than the screen"
        [ $((Y + HEIGHT + bottom)) -le "$sh" ] || fail "$screen: the window's bottom is cut off"
        [ $((WIDTH * 9)) -ge $((HEIGHT * 16 - 16)) ] && [ $((WIDTH * 9)) -le $((HEIGHT * 16 + 16)) ] ||
          fail "$screen: ${WIDTH}x$HEIGHT is not 16:9"
        [ "$WIDTH" -ge $((sw * 8 / 10)) ] || [ "$HEIGHT" -ge $((sh * 8 / 10)) ] ||
          fail "$screen: ${WIDTH}x$HEIGHT leaves most of the screen unused"
        # The taskbar knows the window: its icon, and the class of the desktop entry.
        # (The window manager puts a 48 x 48 stand-in on a window without one; the game's
        # icon comes at its picture's own size.)
        icon=$(xprop -id "$wid" -notype 32c _NET_WM_ICON | head -c 100 | sed -n 's/.*= //p' |
          cut -d, -f1,2 | tr -d ' ')
        [ "$icon" = "$icon_size" ] || fail "the window's icon is ${icon:-none}, not the game's"
        xprop -id "$wid" WM_CLASS | grep -qF "\"$wm_class\"" ||
          fail "WM_CLASS is $(xprop -id "$wid" WM_CLASS), the desktop entry says $wm_class"
        # Fullscreen is kept for the next start.
        xdotool key --window "$wid" F11
        wait_for "Fullscreen on"
        xdotool key --window "$wid" Escape
        wait_gone $game_pid
        grep -q '"windowFullscreen":1' "data_$screen/prefs.json" ||
          fail "the fullscreen state is not kept: $(cat "data_$screen/prefs.json")"
      done
      wait_for "Fullscreen on"
      xdotool key --window "$wid" Escape
      wait_gone $game_pid
      # A saved window size comes back where it fits, and gives way where it does not.
      echo '{"windowFullscreen":0,"windowHeight":560,"windowWidth":1000}' >"data_$screen/prefs.json"
      ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy \
        "$game" --log --seconds 60 --data-dir "data_$screen" >out.txt 2>err.txt &
      game_pid=$!
      wait_for "OnSceneLoaded: SelectCarScene"
      want=1000x560
      [ "$screen" = 1024x600 ] && want=984x553
      wait_for "Window placed $want"
      wid=$(xdotool search --sync --onlyvisible --name "Bolt Buggies" | head -1)
      eval "$(xdotool getwindowgeometry --shell "$wid")"
      [ "${WIDTH}x$HEIGHT" = "$want" ] || fail "$screen: a saved 1000x560 opens ${WIDTH}x$HEIGHT"
      xdotool key --window "$wid" Escape
      wait_gone $game_pid
      game_pid=
      kill $wm $xvfb 2>/dev/null
      wait $wm $xvfb 2>/dev/null
      wm= xvfb=
    done
    ;;
  *) fail "unknown check $check" ;;
esac
echo "ok: $check"
