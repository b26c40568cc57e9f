#!/usr/bin/env bash
# Runs a checker of the files that describe Albumry to a desktop
# (desktop-file-validate, appstreamcli validate, man) and fails when it fails
# or says anything on standard error, or with --silent anything at all. Exits
# with 77, which the test suite counts as skipped, when the checker is not
# installed (scripts/setup installs them).
#
#   run_checker.sh [--silent] PROGRAM [ARGUMENT...]
set -uo pipefail

silent=no
if [ "${1:-}" = "--silent" ]; then
  silent=yes
  shift
fi
if ! command -v "$1" >/dev/null; then
  echo "skipped: $1 is not installed" >&2
  exit 77
fi

errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
output=$("$@" 2>"$errors")
status=$?
if [ "$status" -ne 0 ] || [ -s "$errors" ] || { [ "$silent" = yes ] && [ -n "$output" ]; }; then
  echo "$* (exit status $status):"
  echo "$output"
  cat "$errors"
  exit 1
fi
echo "$1: clean"
