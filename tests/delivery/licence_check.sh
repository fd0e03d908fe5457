#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file of the tree names its licence in its first lines, so that
# a file copied out of the project still says under which terms it goes.
# Usage: licence_check.sh <source folder>
set -euo pipefail
root=$1
missing=0
# The software-centre description alone is CC0-1.0, as its own
# metadata_license says and the copyright file of the package repeats.
licence_of() {
  case ${1#"$root"/} in
    packaging/*.metainfo.xml) echo CC0-1.0 ;;
    *) echo GPL-3.0-or-later ;;
  esac
}
while IFS= read -r -d '' file; do
  if ! grep -q "SPDX-License-Identifier: $(licence_of "$file")\( \|\$\)" <<<"$(head -n 3 "$file")"; then
    echo "no licence line: ${file#"$root"/}"
    missing=1
  fi
# Build folders are not sources: ours (build*), the Debian package build's
# (obj-*) and what it stages under debian/.
done < <(find "$root" \( -path "$root/build*" -o -path "$root/.git" -o -path "$root/obj-*" \
           -o -path "$root/debian/kelvandor" -o -path "$root/debian/kelvandor-dbgsym" \
           -o -path "$root/debian/.debhelper" -o -path "$root/debian/tmp" \) -prune -o -type f \
           \( -name '*.cpp' -o -name '*.h' -o -name 'CMakeLists.txt' -o -name '*.cmake' \
              -o -name '*.sh' -o -name '*.qrc' -o -name '*.desktop' -o -name '*.xml' \
              -o -name '*.svg' -o -name '*.1' -o -name '*.supp' -o -path "$root/.ci/run" \) -print0)
exit "$missing"
