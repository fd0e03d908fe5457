# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build (packaging/windows/mingw-w64.cmake): the compiler's
# runtime libraries that go beside the program, and, when cross-compiling,
# the tests run under Wine (packaging/windows/wine-run.sh) in a Wine prefix
# of the build folder's own, which one test makes before the others and one
# ends after them.

set(KEL_MINGW_RUNTIME)
set(kel_windows_dll_path ${KEL_WINDOWS_TOOLKIT}/bin)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    message(FATAL_ERROR "The compiler's runtime ${dll} was not found")
  endif()
  list(APPEND KEL_MINGW_RUNTIME ${path})
  get_filename_component(dir ${path} DIRECTORY)
  list(APPEND kel_windows_dll_path ${dir})
endforeach()
list(REMOVE_DUPLICATES kel_windows_dll_path)

if(CMAKE_CROSSCOMPILING AND BUILD_TESTING)
  set(KEL_WINE_RUN ${PROJECT_SOURCE_DIR}/packaging/windows/wine-run.sh)
  set(KEL_WINEPREFIX ${CMAKE_BINARY_DIR}/wine)
  # Every test program target runs through it, with the toolkit's and the
  # runtime's libraries on Wine's path.
  set(CMAKE_CROSSCOMPILING_EMULATOR
    ${KEL_WINE_RUN} ${KEL_WINEPREFIX} ${kel_windows_dll_path} --)

  # Makes the prefix before every test that needs it, and ends every Wine
  # process once they are done: no Wine process outlives the test pass.
  function(kel_wine_fixtures)
    add_test(NAME wine_prefix_boot COMMAND ${KEL_WINE_RUN} ${KEL_WINEPREFIX} --boot)
    set_tests_properties(wine_prefix_boot PROPERTIES FIXTURES_SETUP wine TIMEOUT 300)
    add_test(NAME wine_prefix_stop COMMAND ${KEL_WINE_RUN} ${KEL_WINEPREFIX} --stop)
    set_tests_properties(wine_prefix_stop PROPERTIES FIXTURES_CLEANUP wine TIMEOUT 300)
  endfunction()
  # Puts every test of the calling folder under those two.
  function(kel_tests_need_wine)
    get_property(tests DIRECTORY PROPERTY TESTS)
    list(REMOVE_ITEM tests wine_prefix_boot wine_prefix_stop)
    if(tests)
      set_property(TEST ${tests} APPEND PROPERTY FIXTURES_REQUIRED wine)
    endif()
  endfunction()
endif()
