#!/usr/bin/env bash
# Albumry as an installation has it, run from there: every file in its place
# under one name, albumry-tool's version and a create, import, list, export
# round trip, the manual page naming every command, albumry finding its help
# file under the prefix, and albumry started offscreen with a catalogue named
# on its command line, which it opens and closes again.
#
#   install_test.sh --install BUILD_DIR    installs the build into a scratch prefix
#   install_test.sh --prefix PREFIX        an installation made already (an unpacked package)
set -euo pipefail

source "$(dirname "$(realpath "$0")")/../../scripts/lib/archive.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
case "${1:-}" in
  --install)
    cmake --install "$2" --prefix "$work/prefix" >/dev/null
    prefix=$(realpath "$work/prefix")
    ;;
  --prefix)
    prefix=$(realpath "$2")
    ;;
  *)
    echo "usage: $0 --install BUILD_DIR | --prefix PREFIX" >&2
    exit 2
    ;;
esac

failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# ---- The files, under one desktop name ----------------------------------------

desktop_entries=("$prefix"/share/applications/*.desktop)
[ ${#desktop_entries[@]} -eq 1 ] && [ -f "${desktop_entries[0]}" ] ||
  { echo "FAILED: not one desktop entry: ${desktop_entries[*]}" >&2; exit 1; }
id=$(basename "${desktop_entries[0]}" .desktop)
grep -qx "Icon=$id" "${desktop_entries[0]}" || fail "the desktop entry's icon is not $id"
grep -qx "Exec=albumry %f" "${desktop_entries[0]}" || fail "the desktop entry does not pass the file"

expected=(
  bin/albumry bin/albumry-tool share/albumry/albumry.hlp
  "share/metainfo/$id.metainfo.xml" share/mime/packages/albumry.xml
  share/man/man1/albumry.1 share/man/man1/albumry-tool.1
  "share/icons/hicolor/scalable/apps/$id.svg"
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for file in "${expected[@]}"; do
  [ -s "$prefix/$file" ] || fail "missing: $file"
done
grep -q "<id>$id</id>" "$prefix/share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo's id is not $id"

# ---- albumry-tool ----------------------------------------------------------------

tool=$prefix/bin/albumry-tool
version=$("$tool" --version) || fail "albumry-tool --version failed"
[[ $version =~ ^albumry-tool\ [0-9]+\.[0-9]+ ]] || fail "albumry-tool --version said: $version"
[ "$("$prefix/bin/albumry" --version)" = "albumry ${version#albumry-tool }" ] ||
  fail "albumry --version differs from albumry-tool's $version"

# Two albums, one of them with Latin-1 text as older catalogues hold it.
{
  archive_header 2
  archive_album "Blue Train" "John Coltrane" "BLP 1577" "Blue Note" "Side one" 1957 5 3 4
  archive_album $'Caf\xe9 Society' "The Trio" "T 1" "Label" "" 1999 12 4 2
} >"$work/albums.rla"
"$tool" create "$work/albums.rel" >/dev/null || fail "create"
"$tool" import "$work/albums.rel" "$work/albums.rla" >/dev/null || fail "import"
listing=$("$tool" list "$work/albums.rel") || fail "list"
expected_listing=$(printf '%s\n' \
  $'1\tBlue Train\tJohn Coltrane\tBLP 1577\tBlue Note\tSide one\t1957\t5\t3\t4' \
  $'2\tCaf\xc3\xa9 Society\tThe Trio\tT 1\tLabel\t\t1999\t12\t4\t2')
[ "$listing" = "$expected_listing" ] || fail "list printed:"$'\n'"$listing"
"$tool" export "$work/albums.rel" "$work/again.rla" >/dev/null || fail "export"
"$tool" create "$work/again.rel" >/dev/null && "$tool" import "$work/again.rel" "$work/again.rla" >/dev/null ||
  fail "import of the exported archive"
[ "$("$tool" list "$work/again.rel")" = "$expected_listing" ] || fail "the round trip changed the albums"
"$tool" check "$work/again.rel" >/dev/null || fail "check after the round trip"

# The manual page describes every command the tool lists.
if command -v man >/dev/null; then
  page=$(MANPAGER=cat MANWIDTH=100 man -E UTF-8 -l "$prefix/share/man/man1/albumry-tool.1" 2>&1)
  commands=$("$tool" --help | sed -n '/^Commands:/,/^$/p' | awk 'NF > 1 { print $1 }')
  for command in $commands; do
    grep -Eq "^ {7}$command( |$)" <<<"$page" || fail "albumry-tool(1) does not describe $command"
  done
fi

# The file types, as the desktop's MIME database takes them in (it reports
# a package it cannot read).
if command -v update-mime-database >/dev/null; then
  errors=$(XDG_DATA_DIRS="$prefix/share" update-mime-database "$prefix/share/mime" 2>&1 >/dev/null)
  [ -z "$errors" ] || fail "update-mime-database: $errors"
  for type in x-albumry-catalogue x-albumry-archive; do
    [ -f "$prefix/share/mime/application/$type.xml" ] || fail "no MIME type application/$type"
  done
fi

# ---- albumry -----------------------------------------------------------------------

help=$("$prefix/bin/albumry" --help) || fail "albumry --help"
grep -qx "Help file: $prefix/share/albumry/albumry.hlp" <<<"$help" ||
  fail "albumry does not find its help file under $prefix:"$'\n'"$help"

# The user count in the catalogue's lock byte, as check reports it.
users() {
  "$tool" check "$1" | sed -n 's/^lock_byte: 0x.. (\([0-9]*\) users.*/\1/p'
}
closed=$(users "$work/albums.rel")
QT_QPA_PLATFORM=offscreen ALBUMRY_SCREENSHOT="$work/albumry.png" ALBUMRY_SCREENSHOT_DELAY_MS=3000 \
  timeout 60 "$prefix/bin/albumry" "$work/albums.rel" >/dev/null 2>&1 &
albumry=$!
opened=no
while kill -0 "$albumry" 2>/dev/null; do
  if [ "$(users "$work/albums.rel")" = $((closed + 1)) ]; then
    opened=yes
    break
  fi
  sleep 0.1
done
status=0
wait "$albumry" || status=$?
[ "$status" -eq 0 ] || fail "albumry FILE.rel ended with status $status"
[ "$opened" = yes ] || fail "albumry FILE.rel did not open the catalogue"
[ -s "$work/albumry.png" ] || fail "albumry took no picture of its window"
[ "$(users "$work/albums.rel")" = "$closed" ] || fail "albumry did not close the catalogue"

[ "$failures" -eq 0 ] || exit 1
echo "install test: all passed for $prefix"
