#!/bin/sh
# Records the test recordings of tests/replay/recordings again, for the
# level data and game as they are now: the bot plays the first area afresh,
# and the hand-made session's input is played again and recorded with its
# new end. Run it (or `cmake --build build/test --target rerecord-replays`)
# after changing the level data, and commit the recordings it writes.
set -eu
cd "$(dirname "$0")/.."
game=${BREZZO_GAME:-build/test/app/brezzo}
recordings=tests/replay/recordings
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

"$game" --headless --autoplay --seed 7 --data-dir "$scratch/bot" --record "$scratch/first-area-bot.jsonl" >/dev/null
"$game" --replay "$recordings/hand-session.jsonl" --replay-anyway --headless --data-dir "$scratch/hand" \
    --record "$scratch/hand-session.jsonl" >/dev/null
mv "$scratch/first-area-bot.jsonl" "$scratch/hand-session.jsonl" "$recordings/"
echo "recorded again: $recordings/first-area-bot.jsonl $recordings/hand-session.jsonl"
