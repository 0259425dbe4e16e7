# rlc_precompile_headers(<target> CORE|WIDGETS|TESTS)
# Most of the time a file takes to compile goes to reading Qt's headers (and GoogleTest's),
# the same in every file. With RLC_PRECOMPILE_HEADERS on, the headers a set of targets reads
# in common are read once, into a precompiled header every target of the set starts from; a
# header of one's own for each target would cost more than it saves. The sets: CORE for the
# widget-free libraries, WIDGETS for the window's, TESTS for the test programs.
#
# gcc takes a precompiled header only where each macro defined when it was made is defined
# the same way, so each set's header is made by a target of its own that defines no more
# than Qt's modules do. For the same reason no set holds Qt Test's headers: they read the
# test's own folder from a macro.
#
# The files still include what they use, so a build without precompiled headers (the run
# command's) proves that each file includes all it needs. gcc alone: clang refuses a
# precompiled header where the command line defines more.
option(RLC_PRECOMPILE_HEADERS "Precompile the headers each set of targets reads in common (gcc)" OFF)

set(rlc_core_headers <QByteArray> <QDir> <QList> <QObject> <QString> <QStringList>
  <algorithm> <array> <memory> <optional> <vector>)
set(rlc_widgets_headers ${rlc_core_headers} <QWidget>)
set(rlc_tests_headers ${rlc_widgets_headers} <QFile> <QTemporaryDir> <gtest/gtest.h>)
set(rlc_core_modules Qt6::Core)
set(rlc_widgets_modules Qt6::Widgets)
set(rlc_tests_modules Qt6::Widgets GTest::gtest)

# The target that makes a set's header, made when a target first asks for the set.
function(rlc_precompiled_header_maker set maker)
  set(source ${PROJECT_BINARY_DIR}/precompiled/${set}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Makes the precompiled header of the ${set} set.\n")
  add_library(${maker} OBJECT ${source})
  target_link_libraries(${maker} PRIVATE ${rlc_${set}_modules})
  target_precompile_headers(${maker} PRIVATE ${rlc_${set}_headers})
  set_target_properties(${maker} PROPERTIES AUTOMOC OFF)
endfunction()

function(rlc_precompile_headers target set)
  if(NOT RLC_PRECOMPILE_HEADERS)
    return()
  endif()
  string(TOLOWER "${set}" set)
  if(NOT DEFINED rlc_${set}_headers)
    message(FATAL_ERROR "rlc_precompile_headers(${target} ${set}): no such set; CORE, WIDGETS or TESTS")
  endif()
  set(maker rlc_precompiled_${set})
  if(NOT TARGET ${maker})
    rlc_precompiled_header_maker(${set} ${maker})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${maker})
endfunction()
