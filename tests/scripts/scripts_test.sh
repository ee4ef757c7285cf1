#!/usr/bin/env bash
# Checks that each script's --help answers before anything is installed or
# built, and that each command's package groups hold what it needs and
# nothing it does not.
set -uo pipefail
root=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Stand-ins that log each call: a script that asks for its help must call none.
mkdir "$scratch/bin"
for tool in cmake ctest apt-get sudo dpkg-query ninja; do
  printf '#!/bin/sh\necho "%s $*" >>"%s/calls"\nexit 0\n' "$tool" "$scratch" >"$scratch/bin/$tool"
  chmod +x "$scratch/bin/$tool"
done

for script in test.sh bench.sh fuzz.sh; do
  for flag in --help -h; do
    rm -f "$scratch/calls"
    out=$(PATH="$scratch/bin:$PATH" "$root/$script" "$flag" 2>&1)
    status=$?
    [ "$status" -eq 0 ] || fail "$script $flag exits $status"
    [[ "$out" == usage:* ]] || fail "$script $flag prints no usage first: $out"
    [ ! -e "$scratch/calls" ] || fail "$script $flag ran $(tr '\n' ';' <"$scratch/calls")"
  done
done

# A wrong argument is a usage error, still before any install.
for call in "bench.sh nonsense" "fuzz.sh 0" "fuzz.sh abc"; do
  rm -f "$scratch/calls"
  # shellcheck disable=SC2086
  PATH="$scratch/bin:$PATH" "$root/"$call >/dev/null 2>&1
  status=$?
  [ "$status" -eq 2 ] || fail "$call exits $status, not 2"
  [ ! -e "$scratch/calls" ] || fail "$call ran $(tr '\n' ';' <"$scratch/calls")"
done

# The groups each script asks for, read from the script itself, against a
# machine where nothing is installed.
groups_of() { sed -n 's/^brezzo_install_packages //p' "$root/$1"; }
wanted() {
  # shellcheck disable=SC2046
  (PATH="$scratch/bin-none:$PATH"; source "$root/scripts/common.sh"; brezzo_missing_packages $(groups_of "$1"))
}
mkdir "$scratch/bin-none"
printf '#!/bin/sh\nexit 1\n' >"$scratch/bin-none/dpkg-query"
chmod +x "$scratch/bin-none/dpkg-query"

# script | must hold | must not hold
while IFS='|' read -r script need never; do
  packages=" $(wanted "$script") "
  for p in $need; do [[ "$packages" == *" $p "* ]] || fail "$script does not install $p"; done
  for p in $never; do [[ "$packages" != *" $p "* ]] || fail "$script installs $p, which it never uses"; done
done <<'TABLE'
play.sh|cmake g++ libsdl2-dev libbullet-dev fonts-dejavu-core libgl1-mesa-dri|clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb desktop-file-utils
test.sh|cmake g++ libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth python3 desktop-file-utils appstream|clang
bench.sh|cmake g++ libbenchmark-dev xvfb libgl1-mesa-dri|clang libclang-rt-14-dev libgtest-dev
fuzz.sh|cmake clang libclang-rt-14-dev libgtest-dev|libbenchmark-dev xvfb
TABLE

# A package named in two groups is asked for once; an unknown group is an error.
packages=$(wanted test.sh)
[ "$(tr ' ' '\n' <<<"$packages" | sort | uniq -d)" = "" ] || fail "test.sh asks twice for: $(tr ' ' '\n' <<<"$packages" | sort | uniq -d)"
if out=$(source "$root/scripts/common.sh"; brezzo_missing_packages build nosuchgroup 2>&1); then
  fail "an unknown group is accepted"
fi
[[ "$out" == *"nosuchgroup"* ]] || fail "the unknown group's message does not name it: $out"

# play.sh without a display: the demo plays in a save folder of its own,
# which is gone afterwards, and the closing advice names no virtual display.
# A copy of the scripts around a stand-in game that notes its arguments and
# writes into the folder it is given.
copy=$scratch/tree
mkdir -p "$copy/scripts" "$copy/build/release/app"
cp "$root/play.sh" "$copy/"
cp "$root/scripts/common.sh" "$copy/scripts/"
cat >"$copy/build/release/app/brezzo" <<GAME
#!/bin/sh
echo "\$@" >"$scratch/game-args"
while [ \$# -gt 0 ]; do
  if [ "\$1" = --data-dir ]; then mkdir -p "\$2/Cref" && touch "\$2/Cref/playerMoneyCount.sav"; fi
  shift
done
GAME
chmod +x "$copy/build/release/app/brezzo"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER HOME="$scratch/home" PATH="$scratch/bin:$PATH" \
  "$copy/play.sh" 2>&1)
status=$?
[ "$status" -eq 0 ] || fail "the demo exits $status: $out"
args=$(cat "$scratch/game-args" 2>/dev/null)
[[ "$args" == *"--headless --autoplay"* ]] || fail "the demo does not let the bot play: $args"
demo=$(sed -n 's/.*--data-dir \([^ ]*\).*/\1/p' <<<"$args")
[ -n "$demo" ] || fail "the demo plays in the player's own save folder: $args"
[ -n "$demo" ] && [ -e "$demo" ] && fail "the demo's save folder $demo is left behind"
[ ! -e "$scratch/home/.local/share/brezzo" ] || fail "the demo wrote into the player's save folder"
[[ "$out" != *xvfb-run* ]] || fail "the demo's advice names xvfb-run: $out"
[[ "$out" == *"--screenshot"* ]] || fail "the demo's advice offers no picture: $out"

[ "$failures" -eq 0 ] && echo "all script checks passed"
exit $((failures > 0))
