# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cpack on the staged tree of the .deb, before it is archived: turns
# the relocatable install into the layout of a Debian package.
#
# - lang.ini moves to /etc/kelvandor, where dpkg keeps it as a configuration
#   file (listed in conffiles): an upgrade never replaces the language an
#   administrator set. The program's folder keeps a link to it, which the
#   program reads through.
# - The manual page, the copyright file and the Debian changelog join in,
#   compressed as Debian wants them (gzip -9, no name, no time stamp).
# - Every folder and file gets the modes a package must have, whatever the
#   umask of the machine that built it.

set(stage "${CPACK_TEMPORARY_DIRECTORY}")
set(usr "${stage}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(program_dir "${usr}/libexec/kelvandor")
set(debian "${CMAKE_CURRENT_LIST_DIR}")

# The manual page and the link name this folder.
if(NOT CPACK_PACKAGING_INSTALL_PREFIX STREQUAL "/usr"
   OR NOT EXISTS "${program_dir}/kelvandor")
  message(FATAL_ERROR "The Debian package expects the program in "
                      "/usr/libexec/kelvandor, not under ${usr}")
endif()

file(MAKE_DIRECTORY "${stage}/etc/kelvandor")
file(RENAME "${program_dir}/lang.ini" "${stage}/etc/kelvandor/lang.ini")
file(CREATE_LINK /etc/kelvandor/lang.ini "${program_dir}/lang.ini" SYMBOLIC)

function(install_gzipped source destination)
  get_filename_component(folder "${destination}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  execute_process(COMMAND gzip -9 -n -c "${source}"
                  OUTPUT_FILE "${destination}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip failed on ${source}")
  endif()
endfunction()

install_gzipped("${debian}/kelvandor.1" "${usr}/share/man/man1/kelvandor.1.gz")
install_gzipped("${debian}/changelog" "${usr}/share/doc/kelvandor/changelog.Debian.gz")
file(COPY_FILE "${debian}/copyright" "${usr}/share/doc/kelvandor/copyright")

file(GLOB_RECURSE entries LIST_DIRECTORIES true "${stage}/*")
foreach(entry IN LISTS entries)
  if(IS_SYMLINK "${entry}")
    continue()
  elseif(IS_DIRECTORY "${entry}")
    file(CHMOD "${entry}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
         GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  elseif(entry STREQUAL "${program_dir}/kelvandor")
    file(CHMOD "${entry}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
         GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  else()
    file(CHMOD "${entry}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()
endforeach()
