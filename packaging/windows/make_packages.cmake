# SPDX-License-Identifier: GPL-3.0-or-later
# Lays the Windows folder out from the build (an install into STAGE/TOP),
# then packs it twice: the portable archive ZIP, whose one top folder is
# TOP, and the installer SETUP, made by makensis from NSI.
#   cmake -DBUILD= -DSTAGE= -DTOP= -DZIP= -DSETUP= -DNSI= -DVERSION= -DICON= -DSTRIP= \
#         -P make_packages.cmake
foreach(var BUILD STAGE TOP ZIP SETUP NSI VERSION ICON STRIP)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "make_packages.cmake needs -D${var}=")
  endif()
endforeach()

file(REMOVE_RECURSE ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${STAGE}/${TOP}
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
# Without their debugging symbols, the program, its module and the libraries
# beside it weigh a third as much; the build folder keeps its own.
file(GLOB_RECURSE binaries ${STAGE}/${TOP}/*.exe ${STAGE}/${TOP}/*.dll)
execute_process(COMMAND ${STRIP} --strip-debug ${binaries} COMMAND_ERROR_IS_FATAL ANY)

get_filename_component(dist ${ZIP} DIRECTORY)
file(MAKE_DIRECTORY ${dist})
file(REMOVE ${ZIP} ${SETUP})
# The archive's entries in a fixed order with one date, so that the same
# build packs to the same bytes.
file(GLOB_RECURSE entries RELATIVE ${STAGE} ${STAGE}/${TOP}/*)
list(SORT entries)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip
    "--mtime=2000-01-01 00:00:00 UTC" ${entries}
  WORKING_DIRECTORY ${STAGE} COMMAND_ERROR_IS_FATAL ANY)

# The installer's list: every file but lang.ini, which it treats apart, put
# in place folder by folder and taken away again, folders last.
set(install "!macro KEL_INSTALL_FILES\n")
set(remove "!macro KEL_REMOVE_FILES\n")
set(folders)
set(last_folder "-")
foreach(entry ${entries})
  if(IS_DIRECTORY ${STAGE}/${entry})
    continue()
  endif()
  file(RELATIVE_PATH name ${STAGE}/${TOP} ${STAGE}/${entry})
  if(name STREQUAL "lang.ini")
    continue()
  endif()
  get_filename_component(folder ${name} DIRECTORY)
  string(REPLACE "/" "\\" folder_native "${folder}")
  string(REPLACE "/" "\\" name_native "${name}")
  if(NOT "${folder}" STREQUAL "${last_folder}")
    if(folder STREQUAL "")
      string(APPEND install "  SetOutPath \"$INSTDIR\"\n")
    else()
      string(APPEND install "  SetOutPath \"$INSTDIR\\${folder_native}\"\n")
      list(APPEND folders ${folder_native})
    endif()
    set(last_folder "${folder}")
  endif()
  string(APPEND install "  File \"${STAGE}/${entry}\"\n")
  string(APPEND remove "  Delete \"$INSTDIR\\${name_native}\"\n")
endforeach()
list(REMOVE_DUPLICATES folders)
list(REVERSE folders)
foreach(folder ${folders})
  string(APPEND remove "  RMDir \"$INSTDIR\\${folder}\"\n")
endforeach()
file(WRITE ${STAGE}/files.nsh "${install}!macroend\n${remove}!macroend\n")

# Windows wants four numbers in a version resource.
string(REPLACE "." ";" parts ${VERSION})
list(LENGTH parts count)
while(count LESS 4)
  list(APPEND parts 0)
  math(EXPR count "${count} + 1")
endwhile()
list(JOIN parts "." version4)

find_program(MAKENSIS makensis REQUIRED)
execute_process(COMMAND ${MAKENSIS} -V2 -INPUTCHARSET UTF8
    -DVERSION=${VERSION} -DVERSION4=${version4} -DFILES=${STAGE}/${TOP}
    -DLIST=${STAGE}/files.nsh -DOUTFILE=${SETUP} -DICON=${ICON} ${NSI}
  COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "Made ${ZIP}")
message(STATUS "Made ${SETUP}")
