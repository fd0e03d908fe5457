# SPDX-License-Identifier: GPL-3.0-or-later
# Read by cpack once for each generator it runs, with CPACK_GENERATOR set to
# that one: what only the Debian package does. The archive stays as the
# install makes it.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_STRIP_FILES ON)
  set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/debian/layout.cmake")
  # Without dpkg-shlibdeps cpack would quietly make a package that depends
  # on fonts-liberation alone.
  find_program(kel_dpkg_shlibdeps dpkg-shlibdeps)
  if(NOT kel_dpkg_shlibdeps)
    message(FATAL_ERROR "The Debian package needs dpkg-shlibdeps (package dpkg-dev)")
  endif()
endif()
