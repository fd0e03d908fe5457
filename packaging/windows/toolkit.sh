#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds the toolkit (Qt's qtbase) for 64-bit Windows once, from
# Debian's own source of the version installed here, and keeps it in the
# user's cache folder; later runs find it there and skip the build.
#
#   packaging/windows/toolkit.sh     prints the toolkit's folder (last line)
#
# The source comes through an apt configuration of this script's own (its
# own source list with deb-src, lists and cache under the cache folder): the
# machine's apt setup is read by nothing here and changed by nothing.
# Only what the program and its tests use is built: Core, Gui, Widgets,
# PrintSupport, Test, the windows and offscreen platform plugins and the
# windows style. The folder's name holds the source's Debian version and a
# digest of the options and the compiler, so that a change of either builds
# a new toolkit beside the old one.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/kelvandor/windows-toolkit
jobs=$(nproc 2>/dev/null || echo 2)
say() { echo "toolkit: $*" >&2; }

# The host tools are Debian's qt6-base-dev-tools: the target libraries must
# come from the same source version.
version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools)
upstream=${version%%+*}
upstream=${upstream%%-*}

options=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=ON
  -DQT_QMAKE_TARGET_MKSPEC=win32-g++
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  # Modules and plugins the program does not use.
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF
  -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
  -DFEATURE_vulkan=OFF -DFEATURE_direct2d1_1=OFF
  # Debian's source lacks wintab.h, which tablet events need.
  -DFEATURE_tabletevent=OFF
  # No ICU: the program decodes its own catalogue.
  -DFEATURE_icu=OFF
  -DFEATURE_jpeg=OFF -DFEATURE_zstd=OFF -DFEATURE_glib=OFF
  # Widgets, texts and images neither the program nor its tests show: each
  # is a file or more the toolkit's build need not compile. (Style sheets
  # and the session manager stay: the program takes the toolkit's
  # -stylesheet and -session arguments.)
  -DFEATURE_fontcombobox=OFF -DFEATURE_lcdnumber=OFF
  -DFEATURE_dial=OFF -DFEATURE_mdiarea=OFF -DFEATURE_dockwidget=OFF -DFEATURE_toolbox=OFF
  -DFEATURE_splashscreen=OFF -DFEATURE_keysequenceedit=OFF -DFEATURE_syntaxhighlighter=OFF
  -DFEATURE_commandlinkbutton=OFF -DFEATURE_wizard=OFF -DFEATURE_colordialog=OFF
  -DFEATURE_fontdialog=OFF -DFEATURE_errormessage=OFF
  -DFEATURE_progressdialog=OFF -DFEATURE_datawidgetmapper=OFF -DFEATURE_columnview=OFF
  -DFEATURE_undoview=OFF -DFEATURE_tablewidget=OFF -DFEATURE_scroller=OFF
  -DFEATURE_graphicseffect=OFF -DFEATURE_gestures=OFF
  -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF -DFEATURE_textodfwriter=OFF
  -DFEATURE_movie=OFF -DFEATURE_gif=OFF -DFEATURE_imageformat_ppm=OFF -DFEATURE_imageformat_xbm=OFF
  -DFEATURE_systemtrayicon=OFF
  -DFEATURE_undocommand=OFF -DFEATURE_undostack=OFF -DFEATURE_undogroup=OFF
  -DFEATURE_sharedmemory=OFF -DFEATURE_systemsemaphore=OFF
  -DFEATURE_transposeproxymodel=OFF -DFEATURE_concatenatetablesproxymodel=OFF
  -DFEATURE_mimetype=OFF -DFEATURE_timezone=OFF -DFEATURE_textbrowser=OFF
  -DFEATURE_itemmodeltester=OFF
  # Libraries of the build machine must not leak into a Windows build: the
  # source's own copies are used.
  -DFEATURE_pkg_config=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF
  -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF
)
compiler=$(x86_64-w64-mingw32-g++-posix -dumpfullversion 2>/dev/null || echo unknown)
digest=$(printf '%s\n' "${options[@]}" "$compiler" "$(sha256sum < "$here/mingw-w64.cmake")" \
  | sha256sum | cut -c1-12)
prefix=$cache/qtbase-$version-$digest

# The toolkit's own translations, where a Qt install keeps them (the
# toolkit finds them there, as the program does): Debian's, from
# qt6-translations-l10n, whose files serve every platform. Added to a
# toolkit built before they were.
add_translations() {
  local to=$1/translations from=/usr/share/qt6/translations
  [ -f "$to/.complete" ] && return 0
  ls "$from"/qtbase_*.qm >/dev/null 2>&1 \
    || { say "$from has no qtbase_*.qm: install qt6-translations-l10n"; return 1; }
  mkdir -p "$to"
  cp "$from"/qtbase_*.qm "$to/"
  cp /usr/share/doc/qt6-translations-l10n/copyright "$to/qt6-translations-l10n.copyright.txt"
  touch "$to/.complete"
}

if [ -f "$prefix/.complete" ]; then
  add_translations "$prefix"
  say "cached: $prefix"
  echo "$prefix"
  exit 0
fi

# The source, through apt configured for this alone.
apt_dir=$cache/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts"
cat > "$apt_dir/sources.list" <<LIST
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main
LIST
apt_own=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/parts"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
  -o "Debug::NoLocking=true"
)
# apt downloads as its own user, who cannot write into root's cache folder.
[ "$(id -u)" -eq 0 ] && apt_own+=(-o "APT::Sandbox::User=root")

source_dir=$cache/source-$version
if [ ! -f "$source_dir/.unpacked" ]; then
  say "fetching Debian's qt6-base $version"
  apt-get "${apt_own[@]}" -qq update
  rm -rf "$source_dir" && mkdir -p "$source_dir"
  (cd "$source_dir" && apt-get "${apt_own[@]}" -qq --download-only source "qt6-base=$version")
  dsc=$(ls "$source_dir"/qt6-base_*.dsc)
  # apt has checked every file against the archive's signed index.
  (cd "$source_dir" && dpkg-source --no-check -x "$dsc" qtbase >/dev/null 2>&1)
  touch "$source_dir/.unpacked"
fi

# A build that was stopped goes on where it was.
build=$cache/build-$version-$digest
rm -rf "$prefix"
say "configuring into $build"
start=$SECONDS
cmake -S "$source_dir/qtbase" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64.cmake" \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  "${options[@]}" > "$build.configure.log" 2>&1 \
  || { tail -40 "$build.configure.log" >&2; exit 1; }
say "configured in $((SECONDS - start)) s; building with $jobs jobs"
start=$SECONDS
cmake --build "$build" -j "$jobs" > "$build.build.log" 2>&1 \
  || { grep -A12 -m3 -e '^FAILED:' -e ' error: ' "$build.build.log" >&2 \
         || tail -40 "$build.build.log" >&2; exit 1; }
cmake --install "$build" > /dev/null
say "built in $((SECONDS - start)) s"
printf '%s\n' "$version" "${options[@]}" "$compiler" > "$prefix/.options"
add_translations "$prefix"
touch "$prefix/.complete"
rm -rf "$build" "$build.configure.log" "$build.build.log"
echo "$prefix"
