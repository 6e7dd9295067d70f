# Shared build helpers.

# Adds every direct sub-folder of DIR that has a CMakeLists.txt, so parts of
# the tree can arrive without editing a shared list.
function(lan_add_subdirectories dir)
  file(GLOB _children LIST_DIRECTORIES true "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*")
  list(SORT _children)
  foreach(_child IN LISTS _children)
    if(IS_DIRECTORY "${_child}" AND EXISTS "${_child}/CMakeLists.txt")
      add_subdirectory("${_child}")
    endif()
  endforeach()
endfunction()

# Sources of one folder (not recursive), for folders that grow file by file.
function(lan_glob_sources out dir)
  file(GLOB _s CONFIGURE_DEPENDS
    "${dir}/*.cpp" "${dir}/*.h" "${dir}/*.hpp" "${dir}/*.ui")
  set(${out} ${_s} PARENT_SCOPE)
endfunction()

# Compiles the target's moc collection without the precompiled header. For
# targets whose sources have (almost) no Q_OBJECT, the collection is empty
# and loading the header would be nearly all of its cost.
function(lan_mocs_without_pch target)
  get_target_property(_bin ${target} BINARY_DIR)
  set_property(SOURCE "${_bin}/${target}_autogen/mocs_compilation.cpp"
    TARGET_DIRECTORY ${target} PROPERTY SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# A desk plug-in: loaded by absolute path from bin/data/submodule.
function(lan_add_desk name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${A_SOURCES})
  target_link_libraries(${name} PRIVATE Lancore ${A_LIBS})
  set_target_properties(${name} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${LAN_BIN_DIR}/data/submodule
    BUILD_RPATH "$ORIGIN/../..")
  target_precompile_headers(${name} REUSE_FROM lan_pch)
  lan_mocs_without_pch(${name})
  add_dependencies(program ${name})
endfunction()

# A library under bin/data/api/<folder> (platform libraries and engines); the
# program's clock library is three folders up, in bin/.
function(lan_add_api_library name folder)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS;INCLUDES" ${ARGN})
  add_library(${name} SHARED ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  target_include_directories(${name} PUBLIC ${A_INCLUDES})
  set_target_properties(${name} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${LAN_BIN_DIR}/data/api/${folder}
    BUILD_RPATH "$ORIGIN;$ORIGIN/../../..")
  add_dependencies(program ${name})
endfunction()

# The tests' precompiled header; OFF includes the same headers in every
# source instead (to measure what precompiling buys).
option(LAN_TEST_PCH "Tests use a precompiled header" ON)
set(LAN_TEST_PRELUDE ${CMAKE_BINARY_DIR}/lan_test_prelude.h)
if(NOT LAN_TEST_PCH)
  file(CONFIGURE OUTPUT ${LAN_TEST_PRELUDE} CONTENT "#ifndef LAN_NO_TEST_PRELUDE
#include \"${CMAKE_SOURCE_DIR}/cmake/pch/lan_pch.h\"
#include <gtest/gtest.h>
#endif
")
endif()

# A GoogleTest executable run headless through ctest.
# Its tests are labelled "zone": tools/test runs them a second time in
# another time zone. ZONE_FREE (label "zone-free") is for tests whose result
# no time zone can change: nothing under test reads the clock, a date or a
# time of day, and neither the simulated counter nor an engine runs.
function(lan_add_test name)
  cmake_parse_arguments(A "NO_PCH;NO_QT_MAIN;ZONE_FREE" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  if(A_NO_QT_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock ${A_LIBS})
  else()
    target_link_libraries(${name} PRIVATE lan_test_main ${A_LIBS})
  endif()
  target_link_libraries(${name} PRIVATE lan_sanitizer_hooks)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(A_NO_PCH)
    # No Qt widgets: GoogleTest and QtCore precompiled, where Qt's test main
    # is linked (the rest are built as position-independent executables,
    # which a header built for the libraries does not serve).
    if(LAN_TEST_PCH AND NOT A_NO_QT_MAIN)
      target_precompile_headers(${name} REUSE_FROM lan_test_core_pch)
      lan_mocs_without_pch(${name})
    endif()
  else()
    target_link_libraries(${name} PRIVATE Qt5::Test)
    if(LAN_TEST_PCH)
      target_precompile_headers(${name} REUSE_FROM lan_test_pch)
      lan_mocs_without_pch(${name})
    else()
      # The same headers, parsed by every source; the moc collection skips
      # them as it skips the precompiled one.
      target_compile_options(${name} PRIVATE "SHELL:-include ${LAN_TEST_PRELUDE}")
      get_target_property(_bin ${name} BINARY_DIR)
      set_property(SOURCE "${_bin}/${name}_autogen/mocs_compilation.cpp"
        TARGET_DIRECTORY ${name} APPEND PROPERTY COMPILE_DEFINITIONS LAN_NO_TEST_PRELUDE)
    endif()
  endif()
  # The environment (offscreen platform, Asia/Shanghai time zone) is set by
  # the test main and the sanitizer defaults by the linked hooks: discovered
  # tests cannot carry a list-valued ENVIRONMENT property.
  if(A_ZONE_FREE)
    set(_zone zone-free)
  else()
    set(_zone zone)
  endif()
  # Listing the tests starts the whole binary; under a sanitizer on a busy
  # machine that takes far longer than the 5 s CMake allows by default.
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    PROPERTIES TIMEOUT 300 LABELS ${_zone})
endfunction()

# A Google Benchmark executable; built, never run by ctest. PCH names the
# precompiled header its flags and Qt modules match (lan_pch for one that
# links the base library, lan_core_pch for one of QtCore alone).
function(lan_add_bench name)
  cmake_parse_arguments(A "" "PCH" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE benchmark::benchmark ${A_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  if(A_PCH)
    target_precompile_headers(${name} REUSE_FROM ${A_PCH})
    lan_mocs_without_pch(${name})
  endif()
endfunction()

# A desk whose panels are also a static library <Name>Panels that the tests
# link; <Name>Factory.cpp holds the desk's entry point.
function(lan_add_desk_with_panels name)
  lan_glob_sources(_panels ${CMAKE_CURRENT_SOURCE_DIR})
  list(FILTER _panels EXCLUDE REGEX "Factory\\.cpp$")
  add_library(${name}Panels STATIC ${_panels})
  target_link_libraries(${name}Panels PUBLIC Lancore)
  target_include_directories(${name}Panels PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_precompile_headers(${name}Panels REUSE_FROM lan_pch)
  lan_add_desk(${name} SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/${name}Factory.cpp LIBS ${name}Panels)
endfunction()
