#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a release carries names one version throughout, and the manual page
# reads cleanly: the Debian changelog's upstream version, the software-centre
# file's newest release and the manual page's title are the project's
# version, and `mandoc -T lint` has nothing to say about the page (its date
# in a form the manual tools parse, no line they would warn about).
#
#   release_check.sh <source> <version>
set -uo pipefail

source=${1:?source folder}
version=${2:?version}
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

debian=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
[ "${debian%-*}" = "$version" ] \
  || fail "debian/changelog is at $debian, the project at $version"
metainfo=$source/packaging/org.kelvandor.Kelvandor.metainfo.xml
newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -1 | cut -d'"' -f2)
[ "$newest" = "$version" ] || fail "the newest release in $metainfo is '$newest', not $version"
page=$source/packaging/debian/kelvandor.1
grep -q "^\.TH KELVANDOR 1 [0-9-]* \"Kelvandor $version\"" "$page" \
  || fail "the manual page's title is not dated or not of $version: $(grep '^\.TH' "$page")"
lint=$(mandoc -T lint "$page" 2>&1) || fail "mandoc -T lint: $lint"

[ $failures -eq 0 ] || exit 1
echo "The release files agree on $version."
