#!/usr/bin/env bash
# Installs the build into a temporary prefix, moves the prefix, and plays
# the installed game from another working folder: it must find its level
# data beside itself, never in the build or the source tree.
set -uo pipefail
cmake=$1 build=$2 version=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$cmake" --install "$build" --prefix "$scratch/first" >"$scratch/install.log" 2>&1 || {
  cat "$scratch/install.log"
  echo "FAIL: cmake --install"
  exit 1
}
mv "$scratch/first" "$scratch/moved"
prefix=$scratch/moved
mkdir "$scratch/elsewhere"
cd "$scratch/elsewhere" || exit 1

for file in bin/brezzo bin/brezzo-save bin/brezzo-content bin/brezzo-areagen share/brezzo/content/build.json \
  share/applications/org.brezzo.Brezzo.desktop share/metainfo/org.brezzo.Brezzo.metainfo.xml \
  share/icons/hicolor/64x64/apps/org.brezzo.Brezzo.png share/icons/hicolor/256x256/apps/org.brezzo.Brezzo.png; do
  [ -e "$prefix/$file" ] || fail "the installation has no $file"
done
for program in brezzo brezzo-save brezzo-content brezzo-areagen; do
  out=$("$prefix/bin/$program" --version 2>&1)
  [ "$out" = "$program $version" ] || fail "$program --version prints '$out', not '$program $version'"
done

# The installed game's bot wins an area, with a save folder of its own.
if ! "$prefix/bin/brezzo" --headless --autoplay --areas 1 --seed 1 --data-dir "$scratch/data" >"$scratch/bot.log" 2>&1; then
  tail -5 "$scratch/bot.log"
  fail "the installed game's bot did not win an area"
fi
grep -q 'area 1 .* won' "$scratch/bot.log" || fail "the bot's log tells of no area won"
"$prefix/bin/brezzo-content" check >"$scratch/check.log" 2>&1 || fail "brezzo-content check: $(cat "$scratch/check.log")"
grep -q "$prefix/share/brezzo/content" "$scratch/check.log" || fail "brezzo-content checked $(cat "$scratch/check.log")"

# A program copied away from both its installation and its build says what
# is missing, instead of a raw file system error.
cp "$prefix/bin/brezzo" "$scratch/elsewhere/brezzo"
out=$("$scratch/elsewhere/brezzo" --headless --frames 1 --data-dir "$scratch/data2" 2>&1)
status=$?
[ "$status" -eq 1 ] || fail "a stray copy exits $status"
[[ "$out" == *"no level data for $scratch/elsewhere/brezzo"*"--content"* ]] || fail "a stray copy says: $out"
[[ "$out" != *"filesystem error"* ]] || fail "a stray copy shows a raw error: $out"

desktop-file-validate "$prefix/share/applications/org.brezzo.Brezzo.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/org.brezzo.Brezzo.metainfo.xml" >"$scratch/appstream.log" 2>&1 ||
  fail "appstreamcli validate: $(cat "$scratch/appstream.log")"
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/org.brezzo.Brezzo.metainfo.xml" ||
  fail "the metadata names another release than $version"

[ "$failures" -eq 0 ] && echo "the moved installation plays and validates"
exit $((failures > 0))
