#!/usr/bin/env bash
# playthrough.sh GAME WORKDIR STEP.txt...: plays the whole game headless on a phone, one step
# after another, and checks that each step did what it says.
#
# A step file is an input script whose times count from the step's own start; the steps are
# laid end to end (a step lasts until its last line, or `#lasts S` seconds). Its directives:
#   #expect TEXT      a log line holding TEXT, after those the earlier steps expected
#   #args OPTIONS     more options for the game (say --autopilot)
#   #file PATH TEXT   at the end, PATH in the work folder holds TEXT
# A step's `screenshot NAME.png` lands in WORKDIR/shots/NN_NAME.png, NN the step's place in the
# play-through (the build folder); every one must be a real picture.
set -u
game=$1 work=$2
shift 2
rm -rf "$work" && mkdir -p "$work" || exit 1
fail() { echo "FAIL: $*"; exit 1; }

script=$work/playthrough.txt expects=$work/expects.txt files=$work/files.txt
: >"$script" && : >"$expects" && : >"$files"
args=() start=0 n=0
for step in "$@"; do
  n=$((n + 1))
  name=$(basename "$step" .txt)
  [ -f "$step" ] || fail "no step file $step"
  echo "# step $n: $name, from $start s" >>"$script"
  end=$(awk -v start="$start" -v script="$script" -v expects="$expects" -v files="$files" \
            -v step="$n:$name" -v n="$n" '
    /^#expect / { sub(/^#expect /, ""); print step "\t" $0 >> expects; next }
    /^#file /   { sub(/^#file /, ""); print step "\t" $0 >> files; next }
    /^#lasts /  { lasts = $2; next }
    /^#args /   { next }
    /^[ \t]*(#|$)/ { next }
    $2 == "screenshot" { $3 = sprintf("shots/%02d_%s", n, $3) }
    { t = start + $1; $1 = sprintf("%.2f", t); print >> script; if (t > last) last = t }
    END { e = last + 0.5; if (lasts != "" && start + lasts > e) e = start + lasts;
          if (e < start) e = start; printf "%.2f\n", e }' "$step")
  while read -r extra; do args+=($extra); done < <(sed -n 's/^#args //p' "$step")
  start=$end
done

cd "$work" || exit 1
"$game" --headless --no-draw --log --screen 2340x1080 --dpi 400 --safe-area 88,0,2164,1080 \
  --data-dir data --seconds "$start" --script "$script" "${args[@]}" >out.txt 2>err.txt ||
  fail "exit code $?: $(tail -3 err.txt)"

# The expected lines in order: each one after the line that met the one before.
from=1
while IFS=$'\t' read -r step text; do
  at=$(tail -n +"$from" err.txt | grep -nF -m1 -- "$text" | cut -d: -f1)
  [ -n "$at" ] || fail "step $step: no '$text' in the log after line $from"
  from=$((from + at))
done <"$expects"
while IFS=$'\t' read -r step want; do
  path=${want%% *} text=${want#* }
  grep -qF -- "$text" "$path" 2>/dev/null || fail "step $step: $path does not hold $text"
done <"$files"
grep -E "cannot be loaded|Error!" err.txt && fail "errors in the log"

shots=$(grep -c ' screenshot ' "$script")
made=$(find shots -name '*.png' -size +10k 2>/dev/null | wc -l)
[ "$made" -eq "$shots" ] || fail "$made of $shots screenshots written"
echo "ok: $n steps over ${start} s, $(wc -l <"$expects") log lines met; shots in $work/shots"
