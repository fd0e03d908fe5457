# SPDX-License-Identifier: GPL-3.0-or-later
# The fonts the program draws with, shipped beside it where the system lacks
# them (Windows): Liberation Sans, which the page and the about window use,
# and Liberation Sans Narrow, the main window's, each in its four styles, as
# Debian's packages fonts-liberation2 and fonts-liberation install them on
# the machine that builds, with their licences (fonts/*.copyright.txt). The
# build puts them in fonts/ beside the program and KEL_SHIPPED_FONT_FILES
# lists them for the install. On Linux the program uses the system's fonts,
# which its package depends on.
if(WIN32)
  set(kel_ship_fonts_default ON)
else()
  set(kel_ship_fonts_default OFF)
endif()
option(KEL_SHIP_FONTS "Ship the fonts beside the program and load them at start"
  ${kel_ship_fonts_default})
if(NOT KEL_SHIP_FONTS)
  return()
endif()

set(KEL_FONTS_ROOT /usr/share/fonts/truetype CACHE PATH
  "Where the build machine's TrueType fonts lie")
set(KEL_FONTS_DOC_ROOT /usr/share/doc CACHE PATH
  "Where the build machine's font packages keep their copyright files")
# The same files the Linux program draws with on Debian 12: the regular width
# from the newer package, the narrow one from the older, the only one with it.
set(kel_fonts)
foreach(style Regular Bold Italic BoldItalic)
  list(APPEND kel_fonts liberation2/LiberationSans-${style}.ttf
                        liberation/LiberationSansNarrow-${style}.ttf)
endforeach()
set(KEL_SHIPPED_FONT_FILES)
foreach(font ${kel_fonts})
  if(NOT EXISTS ${KEL_FONTS_ROOT}/${font})
    message(FATAL_ERROR "${KEL_FONTS_ROOT}/${font} is missing: "
                        "install fonts-liberation and fonts-liberation2")
  endif()
  list(APPEND KEL_SHIPPED_FONT_FILES ${KEL_FONTS_ROOT}/${font})
endforeach()
# Each package's licence, under a name that says whose it is.
set(kel_font_licences)
foreach(package fonts-liberation fonts-liberation2)
  set(copyright ${KEL_FONTS_DOC_ROOT}/${package}/copyright)
  if(NOT EXISTS ${copyright})
    message(FATAL_ERROR "${copyright} is missing: install ${package}")
  endif()
  set(licence ${CMAKE_BINARY_DIR}/font-licences/${package}.copyright.txt)
  configure_file(${copyright} ${licence} COPYONLY)
  list(APPEND kel_font_licences ${licence})
endforeach()
list(APPEND KEL_SHIPPED_FONT_FILES ${kel_font_licences})

# Beside every program the build makes (the tests' too, which draw the same
# windows), before any of them runs.
add_custom_target(kel_shipped_fonts ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/fonts
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${KEL_SHIPPED_FONT_FILES}
          ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/fonts
  VERBATIM)
# In the Windows layout, everything lies in the program's folder.
if(WIN32)
  install(FILES ${KEL_SHIPPED_FONT_FILES} DESTINATION fonts)
endif()
