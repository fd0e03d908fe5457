# SPDX-License-Identifier: GPL-3.0-or-later
# The toolkit's headers that most sources include, parsed once for each kind
# of source instead of once for each source: most of the build's time went to
# parsing them. One set for the layers that use QtCore only (the rules and
# the texts, which must not see a widget), one for the windows and the
# program, and the same two with the test library's headers for the tests.
#
# Each set is built by a target of its own that depends on nothing but the
# toolkit, so that every set is built at the start of a build, side by side,
# rather than after the libraries of the first target that uses it. The
# targets that use a set only read it: they are compiled with the same
# options, which the compiler checks, and it falls back to the headers
# themselves should a set not fit.
set(kel_core_headers
  <QByteArray> <QDir> <QFile> <QFileInfo> <QList> <QObject> <QString>
  <QStringList>)
set(kel_widget_headers
  ${kel_core_headers} <QAction> <QApplication> <QGroupBox> <QKeyEvent> <QLabel>
  <QLineEdit> <QMenu> <QPainter> <QPointer> <QPushButton> <QWidget>)
set(kel_test_headers <QSignalSpy> <QTest>)

set(kel_precompiled_headers_source ${CMAKE_BINARY_DIR}/precompiled_headers.cpp)
file(CONFIGURE OUTPUT ${kel_precompiled_headers_source}
     CONTENT "// The source of the targets that only build precompiled headers.\n")

# kel_add_precompiled_headers(<name> core|widgets [TESTS]): the target <name>,
# which builds the set of that kind, with the test library's headers for TESTS.
# The tests' set is made in the tests' folder: the test library defines the
# folder of the target that uses it, and that must be the same.
function(kel_add_precompiled_headers name kind)
  cmake_parse_arguments(P "TESTS" "" "" ${ARGN})
  add_library(${name} OBJECT ${kel_precompiled_headers_source})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  if(kind STREQUAL "core")
    set(headers ${kel_core_headers})
    set(libraries Qt6::Core)
  else()
    set(headers ${kel_widget_headers})
    set(libraries Qt6::Widgets)
  endif()
  if(P_TESTS)
    list(APPEND headers ${kel_test_headers})
    list(APPEND libraries Qt6::Test)
  endif()
  target_link_libraries(${name} PRIVATE ${libraries})
  target_precompile_headers(${name} PRIVATE ${headers})
endfunction()

# kel_use_precompiled_headers(<name> <target>...)
function(kel_use_precompiled_headers name)
  foreach(target IN LISTS ARGN)
    target_precompile_headers(${target} REUSE_FROM ${name})
  endforeach()
endfunction()
