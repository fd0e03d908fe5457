# SPDX-License-Identifier: GPL-3.0-or-later
# Copies SRC to DST unless DST already exists.
if(NOT EXISTS "${DST}")
  file(COPY_FILE "${SRC}" "${DST}")
endif()
