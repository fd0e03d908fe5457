#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up a Debian 12 machine for Kelvandor, builds it, and then either starts
# the program or runs every test headless.
#
#   ./build.sh run    install what is missing, build, start the program
#   ./build.sh test   install what is missing, build, run every test
#
# Debian packages are installed with apt-get (through sudo when not root).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build="$here/build"
jobs=$(nproc 2>/dev/null || echo 2)

# What the build, the program and its tests need on a fresh machine.
packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  fonts-liberation fonts-liberation2 fonts-dejavu-core
  clang libclang-rt-14-dev
  qt6-translations-l10n
  desktop-file-utils appstream shared-mime-info xvfb x11-utils xdotool
  poppler-utils
  dpkg-dev debhelper build-essential file lintian
)

usage() {
  echo "usage: $0 run|test" >&2
  exit 2
}

install_missing() {
  local missing=()
  for p in "$@"; do
    [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" = "install ok installed" ] \
      || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
}

configure_and_build() {
  local dir=$1; shift
  cmake -S "$here" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

# The hardened runs of the test command: every test again with AddressSanitizer
# and UBSan (build-asan), then each fuzz target for a bounded time with clang's
# libFuzzer (build-fuzz). Returns non-zero when any of them failed; the caller
# still runs the normal tests, so that their summary is CTest's last one.
hardened_tests() {
  local failed=0
  if configure_and_build "$here/build-asan" -DKEL_SANITIZE=ON; then
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$here/build-asan" --output-on-failure \
      -j "$jobs" || failed=1
  else
    failed=1
  fi
  if cmake -S "$here" -B "$here/build-fuzz" -G Ninja -DKEL_FUZZ=ON \
       -DCMAKE_CXX_COMPILER=clang++ >/dev/null \
     && cmake --build "$here/build-fuzz" -j "$jobs" --target fuzzers; then
    ctest --test-dir "$here/build-fuzz" -L fuzz --output-on-failure -j "$jobs" || failed=1
  else
    failed=1
  fi
  return $failed
}

[ $# -eq 1 ] || usage
case "$1" in
  run)
    install_missing "${packages[@]}"
    # The program and its print module only: the tests are for `test`.
    cmake -S "$here" -B "$build" -G Ninja >/dev/null
    cmake --build "$build" -j "$jobs" --target kelvandor kelvandor-print
    exec "$build/bin/kelvandor"
    ;;
  test)
    install_missing "${packages[@]}"
    hardened=0
    hardened_tests || hardened=1
    normal=0
    if configure_and_build "$build"; then
      QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j "$jobs" \
        || normal=1
    else
      normal=1
    fi
    # CTest's summary above is the normal pass's; an earlier pass that failed
    # must not hide behind it.
    if [ $hardened -ne 0 ]; then
      echo "*** FAILED: the sanitizer or fuzz pass (build-asan/, build-fuzz/): see its failures above. ***"
    fi
    if [ $normal -ne 0 ]; then
      echo "*** FAILED: the normal pass (build/). ***"
    fi
    [ $hardened -eq 0 ] && [ $normal -eq 0 ]
    ;;
  *) usage ;;
esac
