# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (posix threads).
#
# Used twice: to build the toolkit itself (KEL_WINDOWS_TOOLKIT unset), and
# to build the program against that toolkit:
#   cmake -S . -B build-windows -G Ninja \
#     -DCMAKE_TOOLCHAIN_FILE=packaging/windows/mingw-w64.cmake \
#     -DKEL_WINDOWS_TOOLKIT=<the toolkit's folder>
# The toolkit's host tools (moc, rcc, uic) are Debian's own, from
# qt6-base-dev-tools, of the same version.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(kel_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${kel_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${kel_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${kel_mingw}-windres)

# try_compile projects read this file again: hand them the toolkit's folder.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KEL_WINDOWS_TOOLKIT)

set(CMAKE_FIND_ROOT_PATH /usr/${kel_mingw})
if(KEL_WINDOWS_TOOLKIT)
  list(PREPEND CMAKE_FIND_ROOT_PATH ${KEL_WINDOWS_TOOLKIT})
  set(QT_HOST_PATH /usr CACHE PATH "Where the toolkit's host tools are")
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake
      CACHE PATH "Where the host tools' CMake files are")
endif()
# Programs from the build machine, libraries and headers from the targets'.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
