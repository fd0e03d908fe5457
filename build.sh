#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up a Debian 12 machine for Kelvandor, builds it, and then either starts
# the program or runs every test headless.
#
#   ./build.sh run       install what is missing, build, start the program
#   ./build.sh test      install what is missing, build, run every test,
#                        the Windows pass under Wine included
#                        (KEL_WINDOWS_PASS=0 leaves it out)
#   ./build.sh windows   cross-build for Windows, make the portable archive
#                        and the installer in dist/
#   ./build.sh windows-test   the Windows build, its tests and its installer
#                        under Wine
#   ./build.sh release   from a clean clone of the commit checked out: the
#                        source tarball, the Debian source package, the .deb
#                        and the two Windows files, in dist/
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
  dpkg-dev debhelper build-essential file lintian mandoc
)

# What the Windows build needs beside those: the cross-compiler (posix
# threads), Wine to run its tests, NSIS for the installer; the toolkit's
# source comes from Debian's archive (packaging/windows/toolkit.sh).
windows_packages=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  wine64 nsis dpkg-dev
)

usage() {
  echo "usage: $0 run|test|windows|windows-test|release" >&2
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

# The Windows build in build-windows/, against the toolkit cross-built once
# and kept in the user's cache folder, then its archive and installer.
windows_build() {
  local toolkit
  toolkit=$("$here/packaging/windows/toolkit.sh") || return 1
  configure_and_build "$here/build-windows" \
    -DCMAKE_TOOLCHAIN_FILE="$here/packaging/windows/mingw-w64.cmake" \
    -DKEL_WINDOWS_TOOLKIT="$toolkit" "$@" \
  && cmake --build "$here/build-windows" --target windows-packages
}

# The Windows build's tests under Wine (side by side, each Wine process
# ended when they are done), the installer's check among them.
windows_tests() {
  windows_build -DBUILD_TESTING=ON \
  && ctest --test-dir "$here/build-windows" --output-on-failure -j "$jobs"
}

# Every file of a release, into dist/, from a clean clone of the commit
# checked out here (what is not committed is not released).
release() {
  local version commit work dist top
  version=$(sed -n 's/^project(Kelvandor VERSION \([0-9.]*\).*/\1/p' "$here/CMakeLists.txt")
  commit=$(git -C "$here" rev-parse --verify HEAD)
  work=$(mktemp -d)
  trap 'rm -rf "$work"' RETURN
  dist=$here/dist
  top=kelvandor-$version
  mkdir -p "$dist"
  git clone -q --no-hardlinks "$here" "$work/clone"
  git -C "$work/clone" checkout -q --detach "$commit"

  # The source: the commit's files, dated by the commit, packed without a
  # name or a time of its own, so that one commit gives the same bytes.
  git -C "$work/clone" archive --format=tar --prefix="$top/" "$commit" \
    | gzip -n -9 > "$dist/$top.tar.gz"
  # The Debian source package and the package, from that tarball alone.
  mkdir "$work/debian"
  cp "$dist/$top.tar.gz" "$work/debian/kelvandor_$version.orig.tar.gz"
  tar -xzf "$dist/$top.tar.gz" -C "$work/debian"
  (cd "$work/debian/$top" \
    && dpkg-buildpackage -S -us -uc -d \
    && DEB_BUILD_OPTIONS="parallel=$jobs" dpkg-buildpackage -b -us -uc) \
    > "$work/debian.log" 2>&1 || { tail -40 "$work/debian.log" >&2; return 1; }
  cp "$work"/debian/*.dsc "$work"/debian/*.debian.tar.* "$work"/debian/*.deb "$dist/"
  cp "$work/debian/kelvandor_$version.orig.tar.gz" "$dist/"

  # The Windows files, built in the clean clone.
  (cd "$work/clone" && ./build.sh windows) || return 1
  cp "$work"/clone/dist/kelvandor-"$version"-* "$dist/"
  echo "Released $commit into $dist:"
  ls -l "$dist"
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
  windows)
    install_missing "${packages[@]}" "${windows_packages[@]}"
    windows_build -DBUILD_TESTING=OFF
    mkdir -p "$here/dist"
    cp "$here"/build-windows/dist/kelvandor-*-windows-x64.zip \
       "$here"/build-windows/dist/kelvandor-*-setup.exe "$here/dist/"
    ls -l "$here/dist"
    ;;
  windows-test)
    install_missing "${packages[@]}" "${windows_packages[@]}"
    windows_tests
    ;;
  release)
    install_missing "${packages[@]}" "${windows_packages[@]}"
    release
    ;;
  test)
    install_missing "${packages[@]}"
    # The Windows pass runs unless KEL_WINDOWS_PASS=0. Its toolkit, when not
    # yet in the cache, is cross-built in the background from the start, at
    # a lower priority than the tests, so that its build fills what the
    # sanitizer and fuzz passes leave of the machine.
    windows=0
    toolkit_job=
    if [ "${KEL_WINDOWS_PASS:-1}" != 0 ]; then
      install_missing "${windows_packages[@]}"
      mkdir -p "$here/build-windows"
      nice -n 10 "$here/packaging/windows/toolkit.sh" \
        > "$here/build-windows/toolkit.log" 2>&1 &
      toolkit_job=$!
    fi
    hardened=0
    hardened_tests || hardened=1
    if [ -n "$toolkit_job" ]; then
      # Its messages, and its errors when it failed; the Windows build then
      # tries it once more in the foreground and fails with them.
      wait "$toolkit_job" || true
      cat "$here/build-windows/toolkit.log" >&2
      windows_tests || windows=1
    fi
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
    if [ $windows -ne 0 ]; then
      echo "*** FAILED: the Windows pass under Wine (build-windows/): see its failures above. ***"
    fi
    if [ $normal -ne 0 ]; then
      echo "*** FAILED: the normal pass (build/). ***"
    fi
    [ $hardened -eq 0 ] && [ $windows -eq 0 ] && [ $normal -eq 0 ]
    ;;
  *) usage ;;
esac
