#!/usr/bin/env bash
# Builds the Debian package and checks what it holds and needs, then installs
# it into a scratch root and starts the game from there.
set -uo pipefail
cpack=$1 build=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log"
  exit 1
fi
deb=$(ls "$scratch"/out/brezzo_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || { echo "FAIL: cpack wrote no brezzo_*.deb"; exit 1; }

contents=$(dpkg-deb -c "$deb")
for file in ./usr/bin/brezzo ./usr/bin/brezzo-save ./usr/bin/brezzo-content ./usr/bin/brezzo-areagen \
  ./usr/share/brezzo/content/build.json ./usr/share/applications/org.brezzo.Brezzo.desktop \
  ./usr/share/metainfo/org.brezzo.Brezzo.metainfo.xml ./usr/share/icons/hicolor/256x256/apps/org.brezzo.Brezzo.png; do
  grep -q " $file\$" <<<"$contents" || fail "the package holds no $file"
done
depends=$(dpkg-deb -f "$deb" Depends)
for need in libsdl2-2.0-0 libepoxy0 libbullet fonts-dejavu-core libgl1; do
  [[ "$depends" == *"$need"* ]] || fail "the package does not depend on $need: $depends"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package's section is not games"

# This Debian can meet every dependency (a simulated install changes nothing).
apt-get install -s "$deb" >"$scratch/apt.log" 2>&1 || fail "apt cannot install it: $(tail -3 "$scratch/apt.log")"

# dpkg installs it into a scratch root (its own package database; the
# libraries it needs are this machine's), and the game starts from there.
root=$scratch/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/log"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
dpkg --root="$root" --force-depends --force-not-root --log="$root/var/log/dpkg.log" -i "$deb" >"$scratch/dpkg.log" 2>&1 ||
  fail "dpkg -i: $(tail -3 "$scratch/dpkg.log")"
out=$(cd "$scratch" && "$root/usr/bin/brezzo" --headless --frames 60 --data-dir "$scratch/data" 2>&1) ||
  fail "the installed game does not start: $out"

[ "$failures" -eq 0 ] && echo "the package holds the game, its data and its desktop files, and starts"
exit $((failures > 0))
