#!/usr/bin/env bash
# Installs what is missing, builds an optimised tree with the benchmarks
# (build/release) and runs every benchmark, each figure beside its target.
# The physics figures set the layer against plain Bullet in this same run,
# on this same machine; each case runs five times, taking turns with its
# counterpart, and the best run counts, as a busy machine only ever makes a
# run slower.
#
#   ./bench.sh              everything
#   ./bench.sh physics      only the physics figures (also: collection, replay, bot, sound, window, others)
#
# A benchmark, not a test: a slow machine prints slow figures, it fails nothing.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/common.sh"

usage="usage: ./bench.sh [physics|collection|replay|bot|sound|window|others]   (no argument: everything)"
only=${1:-all}
case "$only" in
  all | physics | collection | replay | bot | sound | window | others) ;;
  -h | --help)
    echo "$usage"
    echo "Builds build/release with the benchmarks and prints each figure beside its target."
    echo "window: the game in a 1920x1080 window on a virtual display (xvfb-run, Mesa's software"
    echo "renderer), shadows high, the bot playing, from a fresh save folder: frames a second and the"
    echo "99th percentile frame time, best of three runs, once as the machine is and once beside a busy"
    echo "loop on every core; skipped, saying why, where no virtual display or OpenGL can be had."
    exit 0
    ;;
  *)
    echo "$usage" >&2
    exit 2
    ;;
esac

brezzo_install_packages build bench virtual-display
build="$BREZZO_ROOT/build/release"
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
brezzo_build "$build" Release -DBREZZO_BUILD_TESTS=OFF -DBREZZO_BUILD_BENCH=ON "${launcher[@]}"

bench="$build/bench/physics/brezzo-bench"
runs=5

# field NAME: the value of "NAME: value" in the output on stdin.
field() { awk -v name="$1:" '$1 == name { print $2; exit }'; }

# best_pair "LAYER ARGS" "PLAIN ARGS": the best wall-time steps per second
# of each over $runs runs, the two taking turns so that both meet the same
# moments of a busy machine. Prints "layer plain".
best_pair() {
  local bestLayer=0 bestPlain=0 rate i
  for ((i = 0; i < runs; i++)); do
    # shellcheck disable=SC2086
    rate=$("$bench" physics $1 | field steps_per_second)
    bestLayer=$(awk -v a="$bestLayer" -v b="$rate" 'BEGIN { print (b > a ? b : a) }')
    # shellcheck disable=SC2086
    rate=$("$bench" physics $2 | field steps_per_second)
    bestPlain=$(awk -v a="$bestPlain" -v b="$rate" 'BEGIN { print (b > a ? b : a) }')
  done
  echo "$bestLayer $bestPlain"
}

# row FIGURE VALUE TARGET MET: one line of the table.
row() { printf '%-66s %14s   %-22s %s\n' "$1" "$2" "$3" "$4"; }
met() { awk -v v="$1" "BEGIN { exit !($2) }" && echo "met" || echo "MISSED"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

physics_figures() {
  echo "== physics: brezzo-bench physics, the layer against plain Bullet (best of $runs, wall time)"
  echo "build: $("$bench" physics --bodies 1 --steps 1 | field build)"
  echo "layer, scene kind bullet: $("$bench" physics --bodies 1 --steps 1 | grep '^settings:' | cut -d' ' -f2-)"
  echo "layer, scene kind loose-props: $("$bench" physics --bodies 1 --steps 1 --settings loose-props | grep '^settings:' | cut -d' ' -f2-)"
  echo "plain Bullet: $("$bench" physics --bodies 1 --steps 1 --plain | grep '^settings:' | cut -d' ' -f2-)"
  echo
  row "figure" "measured" "target" ""
  local steps layer plain r pair
  for steps in 500 1000 1500; do
    pair=$(best_pair "--bodies 1000 --steps $steps" "--bodies 1000 --steps $steps --plain")
    read -r layer plain <<<"$pair"
    r=$(ratio "$layer" "$plain")
    row "layer (bullet) vs plain Bullet, 1,000 cubes, $steps steps" "${r}x" ">= 0.95x" "$(met "$r" 'v >= 0.95')"
    row "  steps per second: layer / plain" "$layer / $plain" "" ""
  done
  local awakeLayer awakePlain
  awakeLayer=$("$bench" physics --bodies 1000 --steps 1500 --awake-after 500 | field awake_average)
  awakePlain=$("$bench" physics --bodies 1000 --steps 1500 --awake-after 500 --plain | field awake_average)
  local off
  off=$(awk -v a="$awakeLayer" -v b="$awakePlain" 'BEGIN { d = (a - b) / b * 100; printf "%+.1f", d }')
  row "awake cubes on average, steps 501 to 1,500: layer / plain" "$awakeLayer / $awakePlain" "within 5 %" \
    "$(met "$off" 'v <= 5 && v >= -5') (${off} %)"
  pair=$(best_pair "--bodies 4000 --steps 300 --settings loose-props" "--bodies 4000 --steps 300 --plain")
  read -r layer plain <<<"$pair"
  r=$(ratio "$layer" "$plain")
  row "layer (loose-props) vs plain Bullet (its defaults), 4,000 cubes, 300 steps" "${r}x" ">= 1.6x" "$(met "$r" 'v >= 1.6')"
  row "  steps per second: layer / plain" "$layer / $plain" "" ""
  echo
}

collection_figures() {
  echo "== collection: one frame of an area, N props at rest and 50 in flight, headless (wall time, best of $runs)"
  local out
  out=$("$build/bench/collection/bench_collection" --props 0,250,1000,4000,10000 --benchmark_filter=BusyAreaFrame \
    --benchmark_repetitions="$runs" 2>/dev/null)
  # The best frame time in µs of N props at rest over the repetitions, from
  # Google Benchmark's "Time" column (the mean, median and spread rows left out).
  frame() {
    awk -v name="BM_BusyAreaFrame/$1/" 'index($1, name) == 1 && $1 !~ /_(mean|median|stddev|cv)$/ {
      t = ($3 == "ms" ? $2 * 1000 : $2); if (best == "" || t < best) best = t } END { print best }' <<<"$out"
  }
  local count
  for count in 0 250 1000 4000 10000; do
    printf '  %6s props at rest: %8s us a frame\n' "$count" "$(frame "$count")"
  done
  local t0 t1000 t10000 n t per
  t0=$(frame 0)
  t1000=$(frame 1000)
  t10000=$(frame 10000)
  echo
  row "figure" "measured" "target" ""
  row "one frame, 10,000 props at rest and 50 in flight" "${t10000} us" "<= 1000 us" "$(met "$t10000" 'v <= 1000')"
  row "the fixed cost: 50 flights and the tornado (0 props at rest)" "${t0} us" "<= 60 us" "$(met "$t0" 'v <= 60')"
  for n in 250 1000 4000 10000; do
    t=$(frame "$n")
    per=$(awk -v t="$t" -v z="$t0" -v n="$n" 'BEGIN { printf "%.1f", (t - z) / n * 1000 }')
    row "  per prop at rest, $n props" "${per} ns" "" ""
  done
  # A resting prop may cost less than the frame's own spread can show at
  # 1,000 props: the spread of the 0-prop frame (its standard deviation
  # over the runs, in us) is the least cost per prop that 1,000 props can
  # tell apart, in ns.
  local spread per1000 per10000 growth
  spread=$(awk 'index($1, "BM_BusyAreaFrame/0/") == 1 && $1 ~ /_stddev$/ { print ($3 == "ms" ? $2 * 1000 : $2); exit }' <<<"$out")
  per1000=$(awk -v t="$t1000" -v z="$t0" -v s="$spread" 'BEGIN { p = (t - z); print (p > s ? p : s) }')
  per10000=$(awk -v t="$t10000" -v z="$t0" 'BEGIN { p = (t - z) / 10; print (p > 0 ? p : 0) }')
  growth=$(awk -v a="$per1000" -v b="$per10000" 'BEGIN { printf "%.2f", b / a }')
  row "  the least per-prop cost 1,000 props can show (the 0-prop frame's spread)" "${spread} ns" "" ""
  row "cost per prop at rest, 10,000 against 1,000" "${growth}x" "flat (<= 1.25x)" "$(met "$growth" 'v <= 1.25')"
  echo
  "$build/bench/collection/bench_collection" --benchmark_filter=SteadyCollecting 2>/dev/null | grep -E '^BM_'
  echo "target: live objects stay within 5 % of the settled count (the benchmark reports an error otherwise)"
  echo
}

replay_figures() {
  echo "== replay: what recording costs a frame, and a headless replay of ten minutes of play (wall time)"
  local out plain recorded share
  out=$("$build/bench/replay/bench_replay")
  echo "$out" | grep -E '^Frame'
  # ns per frame, from Google Benchmark's "Time" column.
  plain=$(awk '$1 == "FrameNotRecorded" { print $2; exit }' <<<"$out")
  recorded=$(awk '$1 == "FrameRecorded" { print $2; exit }' <<<"$out")
  share=$(awk -v a="$recorded" -v b="$plain" 'BEGIN { printf "%.4f", (a - b) / 16666667 * 100 }')
  echo
  row "figure" "measured" "target" ""
  row "recording a busy frame (a drag and a new frame time), of a 1/60 s frame" "${share} %" "< 1 %" "$(met "$share" 'v < 1')"
  local scratch frames seconds tenMinutes
  scratch=$(mktemp -d)
  # The bot plays for up to ten minutes of game time (36,000 frames).
  "$build/app/brezzo" --headless --autoplay --areas 1000 --seed 3 --frames 36000 --data-dir "$scratch/data" \
    --record "$scratch/play.jsonl" >/dev/null 2>&1 || true
  frames=$(grep -o '"kind":"end","frames":[0-9]*' "$scratch/play.jsonl" | grep -o '[0-9]*$')
  local start
  start=$(date +%s.%N)
  "$build/app/brezzo" --replay "$scratch/play.jsonl" --replay-check >/dev/null 2>&1
  seconds=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.2f", b - a }')
  tenMinutes=$(awk -v s="$seconds" -v f="$frames" 'BEGIN { printf "%.2f", s * 36000 / f }')
  row "  recorded by the bot: frames / file size" "$frames / $(du -h "$scratch/play.jsonl" | cut -f1)" "" ""
  row "headless replay of ten minutes of play (scaled from $frames frames)" "${tenMinutes} s" "< 10 s" "$(met "$tenMinutes" 'v < 10')"
  rm -rf "$scratch"
  echo
}

# cpu_time CMD...: runs CMD (its output to $out) and prints the processor
# time it took, user and system, in seconds.
cpu_time() {
  local TIMEFORMAT='%U %S'
  { time "$@" >"$out" 2>&1 || true; } 2>&1 | awk '{ print $1 + $2 }'
}

bot_figures() {
  echo "== bot: the headless bot for 20 areas (seed 1), and a replay of the same play without it (processor time)"
  local scratch out botCpu replayCpu frames gameSeconds won syncs writes perSecond botFrame replayFrame r
  scratch=$(mktemp -d)
  out="$scratch/bot.txt"
  botCpu=$(cpu_time "$build/app/brezzo" --headless --autoplay --areas 20 --seed 1 --data-dir "$scratch/data" \
    --record "$scratch/play.jsonl" --stats)
  frames=$(awk '$1 == "stats:" && $3 == "frames," { print $2; exit }' "$out")
  syncs=$(awk '$1 == "stats:" && $3 == "syncs" { print $2; exit }' "$out")
  writes=$(awk '$1 == "stats:" && $3 == "syncs" { print $11; exit }' "$out")
  gameSeconds=$(grep -o '[0-9.]* s of game time' "$out" | awk '{ print $1 }')
  won=$(grep -o '[0-9]* area(s) won' "$out" | awk '{ print $1 }')
  out="$scratch/replay.txt"
  replayCpu=$(cpu_time "$build/app/brezzo" --replay "$scratch/play.jsonl" --replay-check)
  perSecond=$(awk -v c="$botCpu" -v s="$gameSeconds" 'BEGIN { printf "%.2f", c / s * 1000 }')
  botFrame=$(awk -v c="$botCpu" -v f="$frames" 'BEGIN { printf "%.1f", c / f * 1e6 }')
  replayFrame=$(awk -v c="$replayCpu" -v f="$frames" 'BEGIN { printf "%.1f", c / f * 1e6 }')
  r=$(ratio "$botFrame" "$replayFrame")
  echo
  row "figure" "measured" "target" ""
  row "  played: areas won / game seconds / frames" "$won / $gameSeconds / $frames" "" ""
  row "headless bot, processor time per game second" "${perSecond} ms" "<= 1 ms" "$(met "$perSecond" 'v <= 1')"
  row "bot frame / replay frame without the bot" "${r}x" "<= 1.5x" "$(met "$r" 'v <= 1.5')"
  row "  processor time a frame: bot / replay" "$botFrame / $replayFrame us" "" ""
  row "syncs of save files and their folders in the run" "$syncs" "<= 1500" "$(met "$syncs" 'v <= 1500')"
  # Each write that changed a file syncs that file and its folder: twice
  # the count is the least the run can make without losing more than a
  # frame's saves in a crash.
  row "  writes that changed a file (a frame's saves): count / least syncs" "$writes / $((writes * 2))" "" ""
  rm -rf "$scratch"
  echo
}

sound_figures() {
  echo "== sound and languages: a busy frame's requests through SDL2_mixer (SDL's dummy driver), and what start-up spends on sound and the string tables (wall time, best of $runs)"
  local out busy before languages music share
  out=$("$build/bench/audio/bench_audio" --benchmark_repetitions="$runs" 2>/dev/null)
  echo "$out" | grep -E '^BM_' | grep -v -E '_(mean|median|stddev|cv) '
  # best NAME: the least Time of the benchmark's repetitions, in its unit.
  best() { awk -v name="$1" 'index($1, name) == 1 && $1 !~ /_(mean|median|stddev|cv)$/ {
    if (b == "" || $2 < b) b = $2 } END { print b }' <<<"$out"; }
  busy=$(best BM_BusyFrameOfSound)
  before=$(best BM_SoundBeforeTheFirstFrame)
  languages=$(best BM_LanguagesBeforeTheFirstFrame)
  local both
  both=$(awk -v a="$before" -v b="$languages" 'BEGIN { printf "%.2f", a + b }')
  music=$(best BM_FirstMusicLoop)
  share=$(awk -v a="$busy" 'BEGIN { printf "%.4f", a / 16666667 * 100 }')
  echo
  row "figure" "measured" "target" ""
  row "sound on the main thread, a busy frame (six effects and the music), of a 1/60 s frame" "${share} %" "< 2 %" "$(met "$share" 'v < 2')"
  row "start-up to the first frame: sound (the device, every effect) and languages" "${both} ms" "< 50 ms" "$(met "$both" 'v < 50')"
  row "  sound / languages" "${before} / ${languages} ms" "" ""
  row "  the first theme's loop, when the game scene starts it (after the logo)" "${music} ms" "" ""
  echo
}

# The window's figures: the game as a player runs it, on a virtual display
# whose OpenGL is Mesa's software renderer, so that the cost is pixels on
# the processor and a busy machine shows.
windowFrames=1200
windowRuns=3

# window_run: one run of $windowFrames frames from a fresh save folder;
# prints "fps p99 scale renderer", or nothing when no window opened.
window_run() {
  local scratch out
  scratch=$(mktemp -d)
  out=$(xvfb-run -a -s "-screen 0 1920x1080x24" "$build/app/brezzo" --autoplay --stats --frames "$windowFrames" \
    --window-width 1920 --window-height 1080 --data-dir "$scratch/data" 2>&1 || true)
  rm -rf "$scratch"
  # The frames line, then the scale and renderer line, which only a window prints.
  awk '$1 == "stats:" && $3 == "frames," { fps = $4; p99 = $15 }
       /^stats: the world drawn at / { scale = $6; sub(/.*drawn by /, ""); print fps, p99, scale, $0; exit }' <<<"$out"
  [[ "$out" == *"stats: the world drawn at"* ]] || echo "$out" | grep -m1 -E 'brezzo: |error' >&2 || true
}

# window_best: $windowRuns runs; prints "fps p99 scale renderer" of the
# best frames a second (and the least p99 over the runs), or nothing.
window_best() {
  local i line best="" bestP99="" fps p99 scale renderer
  for ((i = 0; i < windowRuns; i++)); do
    line=$(window_run) || true
    [ -n "$line" ] || continue
    read -r fps p99 _ <<<"$line"
    if [ -z "$best" ] || awk -v a="$fps" -v b="${best%% *}" 'BEGIN { exit !(a > b) }'; then best=$line; fi
    if [ -z "$bestP99" ] || awk -v a="$p99" -v b="$bestP99" 'BEGIN { exit !(a < b) }'; then bestP99=$p99; fi
  done
  [ -n "$best" ] || return 0
  read -r fps _ scale renderer <<<"$best"
  echo "$fps $bestP99 $scale $renderer"
}

window_figures() {
  echo "== window: 1920x1080 on a virtual display, shadows high, the bot playing, $windowFrames frames from a fresh save folder (wall time, best of $windowRuns)"
  if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "skipped: no virtual display (xvfb-run, Debian's xvfb, is not installed)"
    echo
    return
  fi
  local quietLoad quiet busyLoad busy fps p99 scale renderer pids=() i
  quietLoad=$(cut -d' ' -f1-3 /proc/loadavg)
  quiet=$(window_best)
  if [ -z "$quiet" ]; then
    echo "skipped: the game opened no window on the virtual display (no OpenGL 3.3 there?)"
    echo
    return
  fi
  read -r fps p99 scale renderer <<<"$quiet"
  echo "drawn by: $renderer"
  echo
  row "figure" "measured" "target" ""
  echo "as the machine is: load average $quietLoad"
  row "  frames a second" "$fps" ">= 59 (a quiet machine)" "$(met "$fps" 'v >= 59')"
  row "  frame time p99" "$p99 ms" "<= 16.7 ms (quiet)" "$(met "$p99" 'v <= 16.7')"
  row "  the world drawn at, at the end" "$scale %" "" ""
  # A machine busy with other work: a busy loop on every core, as a build
  # or a test suite running beside the game would keep them.
  for ((i = 0; i < $(nproc); i++)); do
    sh -c 'while :; do :; done' &
    pids+=($!)
  done
  # shellcheck disable=SC2064
  trap "kill ${pids[*]} 2>/dev/null" EXIT
  busy=$(window_best)
  busyLoad=$(cut -d' ' -f1-3 /proc/loadavg)
  kill "${pids[@]}" 2>/dev/null || true
  wait "${pids[@]}" 2>/dev/null || true
  trap - EXIT
  echo "beside a busy loop on each of the $(nproc) cores: load average $busyLoad at the end"
  if [ -z "$busy" ]; then
    echo "  no window opened"
  else
    read -r fps p99 scale _ <<<"$busy"
    row "  frames a second" "$fps" ">= 55" "$(met "$fps" 'v >= 55')"
    row "  frame time p99" "$p99 ms" "" ""
    row "  the world drawn at, at the end" "$scale %" "" ""
  fi
  echo
}

# other PROGRAM TARGET: a Google Benchmark program and what it should show.
other() {
  echo "== $(basename "$1") (Time is wall time, CPU is this process's processor time)"
  echo "target: $2"
  "$1" 2>/dev/null | grep -E '^(BM_|[A-Z][A-Za-z]+/|[A-Z][A-Za-z]+ )' || true
  echo
}

other_figures() {
  other "$build/bench/tween/bench_tween" "at most 0.2 us per tween per frame, against EmptyFrame"
  other "$build/bench/runtime/bench_runtime" "none set: the per-behaviour and per-routine costs to read other figures against"
  other "$build/bench/content/content_bench" "none set: loading and cloning costs of 1,000-object trees"
  other "$build/bench/cref/bench_cref" "none set: a save and reload next to the bare file calls for the same bytes"
  other "$build/bench/physics/bench_physics" "none set: the physics scene step by step for profiling (the table above holds the targets)"
}

echo "Release build in $build; $(nproc) cores; load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo
if [ "$only" = all ] || [ "$only" = physics ]; then physics_figures; fi
if [ "$only" = all ] || [ "$only" = collection ]; then collection_figures; fi
if [ "$only" = all ] || [ "$only" = replay ]; then replay_figures; fi
if [ "$only" = all ] || [ "$only" = bot ]; then bot_figures; fi
if [ "$only" = all ] || [ "$only" = sound ]; then sound_figures; fi
if [ "$only" = all ] || [ "$only" = window ]; then window_figures; fi
if [ "$only" = all ] || [ "$only" = others ]; then other_figures; fi
