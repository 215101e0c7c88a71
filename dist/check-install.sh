#!/usr/bin/env bash
# check-install.sh prefix|deb BUILD_DIR
# Installs the build into a temporary root, as `cmake --install --prefix` does
# ("prefix") or as the .deb made by cpack unpacks ("deb"), checks the layout,
# then starts the installed program offscreen with --smoke-test in a fresh
# home: it must find its data under share/pelorax, show the welcome window and
# install the demo project into the home's Documents folder.
set -euo pipefail
mode=$1
build=$2
id=com.tarv_software.Pelorax
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check-install: $*" >&2; exit 1; }

case "$mode" in
prefix)
  cmake --install "$build" --prefix "$work/root" >/dev/null
  prefix="$work/root"
  ;;
deb)
  (cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >/dev/null)
  deb=$(ls "$work"/package/pelorax_*.deb)
  dpkg-deb -x "$deb" "$work/root"
  prefix="$work/root/usr"
  depends=$(dpkg-deb -f "$deb" Depends)
  recommends=$(dpkg-deb -f "$deb" Recommends)
  for package in libqt6widgets6 libqt6pdf6 libsqlite3-0 libtree-sitter0 qt6-qpa-plugins qt6-image-formats-plugins; do
    grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
  done
  grep -q qt6-gtk-platformtheme <<<"$recommends" || fail "Recommends lacks the GTK theme: $recommends"
  ;;
*)
  fail "unknown mode $mode"
  ;;
esac

for file in bin/pelorax \
    share/pelorax/highlights.scm share/pelorax/pelorax-demo.sqlite share/pelorax/pelorax.png \
    share/pelorax/Pelorax-Demo-Project.pelorax/project.json \
    share/pelorax/Pelorax-Demo-Project.pelorax/data/databases.json \
    share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
    share/icons/hicolor/scalable/apps/$id.svg share/icons/hicolor/48x48/apps/$id.png \
    share/icons/hicolor/128x128/apps/$id.png share/icons/hicolor/256x256/apps/$id.png; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
extra=$(find "$prefix/bin" -mindepth 1 ! -name pelorax)
[ -z "$extra" ] || fail "bin/ holds more than the program: $extra"

mkdir -p "$work/home" && mkdir -m 700 "$work/runtime"
output=$(env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" LC_ALL=C.UTF-8 \
  QT_QPA_PLATFORM=offscreen timeout 120 "$prefix/bin/pelorax" --smoke-test) || fail "the program failed: $output"
echo "$output"
grep -qxF "Data folder: $prefix/share/pelorax" <<<"$output" || fail "the data folder is not share/pelorax"
grep -qxF "Welcome window: shown" <<<"$output" || fail "no welcome window"
for file in Pelorax-Demo-Project.pelorax/project.json pelorax-demo.sqlite; do
  [ -f "$work/home/Documents/$file" ] || fail "the demo project was not installed: $file"
done
