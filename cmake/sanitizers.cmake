# SPDX-License-Identifier: GPL-3.0-or-later
# Two hardened builds, each in its own build folder:
#
#   KEL_SANITIZE=ON  every target and test built with AddressSanitizer and
#                    UndefinedBehaviorSanitizer; any report fails its test.
#   KEL_FUZZ=ON      (clang only) the libFuzzer targets of fuzz/, with the
#                    libraries they exercise instrumented for coverage.
#
# Both leave the normal build untouched when off.

option(KEL_SANITIZE "Build everything with AddressSanitizer and UBSan" OFF)
option(KEL_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

set(kel_sanitizer_flags -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)

if(KEL_SANITIZE)
  add_compile_options(${kel_sanitizer_flags})
  add_link_options(-fsanitize=address,undefined)
endif()

if(KEL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KEL_FUZZ needs clang: configure a separate build folder "
                        "with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Coverage instrumentation for everything; only the fuzz executables link
  # libFuzzer's main (see fuzz/CMakeLists.txt).
  add_compile_options(-fsanitize=fuzzer-no-link ${kel_sanitizer_flags})
  add_link_options(-fsanitize=address,undefined)
endif()

# The sanitizer runtimes read their settings from the environment; a test run
# in a sanitized build gets them through its CTest properties, so a report
# always ends the test with a failure and a leak in Qt's or fontconfig's own
# start-up does not.
set(kel_suppressions_dir ${CMAKE_CURRENT_LIST_DIR}/../tests/sanitizer-suppressions)
cmake_path(NORMAL_PATH kel_suppressions_dir)
set(KEL_SANITIZER_ENVIRONMENT
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=${kel_suppressions_dir}/ubsan.supp"
  "LSAN_OPTIONS=suppressions=${kel_suppressions_dir}/lsan.supp:print_suppressions=0")

# Called for every test of a sanitized or fuzz build.
function(kel_sanitizer_test_environment test)
  if(KEL_SANITIZE OR KEL_FUZZ)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT ${KEL_SANITIZER_ENVIRONMENT})
  endif()
endfunction()
