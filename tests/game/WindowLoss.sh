#!/usr/bin/env bash
# Plays the game in a window on a virtual X display and takes the window away
# under it: the display's server ends, another program destroys the window, or
# the game is asked to stop. Each must end the game in order, with its exit
# code and a line saying why, never with Xlib ending the process mid-frame.
# usage: WindowLoss.sh CRUMBLE server|destroyed|terminated WORK_DIR
set -u
crumble=$1 case=$2 work=$3
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed (scripts/deps)"; exit 77; }
done
rm -rf "$work" && mkdir -p "$work"
Xvfb -displayfd 3 -screen 0 800x1400x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
app=""
trap 'kill $app $xvfb 2>/dev/null' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
display=:$(head -n1 "$work/display")
export DISPLAY=$display SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=$work/config HOME=$work
# In the sanitizer build: the desktop's libraries (D-Bus, the GL driver that is
# loaded at run time) leave allocations at exit that the game does not own;
# leaks of the game's own code are what every other test looks for.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
"$crumble" --data-dir "$work/data" >"$work/out.log" 2>&1 &
app=$!
window=""
for _ in $(seq 200); do
  window=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | head -n1)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "the game's window never showed"; cat "$work/out.log"; exit 1; }
sleep 1  # a few frames drawn into it
case $case in
  server) kill "$xvfb"; want=1; says="the connection to the display was lost";;
  destroyed) xdotool windowclose "$window"; want=0; says="the window was destroyed by another program";;
  terminated) kill -TERM "$app"; want=0; says="ran [0-9]+ frames";;
  *) echo "unknown case $case"; exit 2;;
esac
for _ in $(seq 200); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app" 2>/dev/null; then
  echo "the game kept running after: $case"; cat "$work/out.log"; exit 1
fi
wait "$app"; code=$?; app=""
if [ "$code" != "$want" ]; then
  echo "exit code $code after '$case', not $want"; cat "$work/out.log"; exit 1
fi
grep -Eq "$says" "$work/out.log" || { echo "no line saying '$says'"; cat "$work/out.log"; exit 1; }
# It ended through its own shutdown, which prints the frame count last.
grep -Eq "ran [0-9]+ frames" "$work/out.log" || { echo "did not end in order"; cat "$work/out.log"; exit 1; }
if grep -q "X connection to\|X Error of failed request\|XIO:" "$work/out.log"; then
  echo "Xlib handled it, not the game"; cat "$work/out.log"; exit 1
fi
exit 0
