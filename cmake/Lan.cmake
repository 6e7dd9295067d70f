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

# Unity builds: a target's sources compile in batches, each of one folder.
# The precompiled header, the headers and the templates are then handled once
# per batch instead of once per file, which cuts most folders' cost by half.
# tools/unity-batches forms the batches so that no source sees a file-scope
# name of another (anonymous namespaces, statics, macros, using-directives)
# that it also names: such sources go to different batches. It runs once at
# the end of configuring; before compiling, a check finds batches that an
# edit has broken since and has them formed again. LAN_UNITY_BATCH=0 makes
# batches as large as the folder allows; LAN_UNITY_BUILD=OFF compiles file
# by file.
option(LAN_UNITY_BUILD "Compile sources in batches per folder" ON)
set(LAN_UNITY_BATCH 8 CACHE STRING "Sources per batch (0: as many as a folder allows)")
function(lan_unity_build target)
  if(NOT LAN_UNITY_BUILD)
    return()
  endif()
  get_target_property(_srcs ${target} SOURCES)
  get_target_property(_dir ${target} SOURCE_DIR)
  foreach(_s IN LISTS _srcs)
    if(_s MATCHES "\\$<" OR NOT _s MATCHES "\\.(cpp|cc|cxx)$")
      continue()
    endif()
    get_filename_component(_abs "${_s}" ABSOLUTE BASE_DIR "${_dir}")
    # Generated sources keep their own flags and compile alone.
    string(FIND "${_abs}" "${CMAKE_BINARY_DIR}/" _in_build)
    if(_in_build EQUAL 0)
      continue()
    endif()
    get_filename_component(_folder "${_abs}" DIRECTORY)
    file(RELATIVE_PATH _folder "${CMAKE_SOURCE_DIR}" "${_folder}")
    string(MAKE_C_IDENTIFIER "${_folder}" _key)
    set_property(GLOBAL APPEND PROPERTY LAN_UNITY_REQUEST "${target}\t${_key}\t${_abs}\t${_dir}")
  endforeach()
  set_property(GLOBAL APPEND PROPERTY LAN_UNITY_TARGETS ${target})
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  get_property(_scheduled GLOBAL PROPERTY LAN_UNITY_SCHEDULED)
  if(NOT _scheduled)
    set_property(GLOBAL PROPERTY LAN_UNITY_SCHEDULED ON)
    cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _lan_unity_assign)
  endif()
endfunction()

# Unity builds for every library and program defined under DIR.
function(lan_unity_build_folder dir)
  if(NOT EXISTS ${dir}/CMakeLists.txt)
    # A folder of parts (lan_add_subdirectories): each part on its own.
    file(GLOB _children LIST_DIRECTORIES true "${dir}/*")
    foreach(_child IN LISTS _children)
      if(IS_DIRECTORY "${_child}" AND EXISTS "${_child}/CMakeLists.txt")
        lan_unity_build_folder(${_child})
      endif()
    endforeach()
    return()
  endif()
  get_property(_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(_t IN LISTS _targets)
    get_target_property(_type ${_t} TYPE)
    if(_type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      get_target_property(_unity ${_t} UNITY_BUILD)
      if(NOT _unity)
        lan_unity_build(${_t})
      endif()
    endif()
  endforeach()
  get_property(_subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(_d IN LISTS _subdirs)
    lan_unity_build_folder(${_d})
  endforeach()
endfunction()

function(_lan_unity_assign)
  set(_dir ${CMAKE_BINARY_DIR}/unity)
  set(_tool ${CMAKE_SOURCE_DIR}/tools/unity-batches)
  get_property(_request GLOBAL PROPERTY LAN_UNITY_REQUEST)
  list(JOIN _request "\n" _text)
  file(CONFIGURE OUTPUT ${_dir}/request.txt CONTENT "${_text}\n" @ONLY)
  execute_process(
    COMMAND ${Python3_EXECUTABLE} ${_tool} assign ${_dir}/request.txt ${_dir}/groups.txt ${LAN_UNITY_BATCH}
    RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "tools/unity-batches failed")
  endif()
  file(STRINGS ${_dir}/groups.txt _groups)
  foreach(_line IN LISTS _groups)
    string(REPLACE "\t" ";" _f "${_line}")
    list(GET _f 0 _target)
    list(GET _f 1 _src)
    list(GET _f 2 _group)
    set_property(SOURCE "${_src}" TARGET_DIRECTORY ${_target} PROPERTY UNITY_GROUP "${_group}")
  endforeach()
  # Touched by the check when an edit broke a batch: configuring again forms
  # the batches anew.
  set(_regroup ${_dir}/regroup.stamp)
  if(NOT EXISTS ${_regroup})
    file(TOUCH ${_regroup})
  endif()
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_regroup} ${_tool})
  add_custom_command(OUTPUT ${_dir}/checked.stamp
    COMMAND ${Python3_EXECUTABLE} ${_tool} check ${_dir}/groups.txt ${_regroup}
            ${_dir}/checked.d ${_dir}/checked.stamp
    COMMAND ${CMAKE_COMMAND} -E touch ${_dir}/checked.stamp
    DEPENDS ${_tool} ${_dir}/groups.txt
    DEPFILE ${_dir}/checked.d
    COMMENT "Checking the unity batches"
    VERBATIM)
  add_custom_target(lan_unity_check DEPENDS ${_dir}/checked.stamp)
  get_property(_targets GLOBAL PROPERTY LAN_UNITY_TARGETS)
  foreach(_t IN LISTS _targets)
    add_dependencies(${_t} lan_unity_check)
  endforeach()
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
    BUILD_RPATH "${LAN_BIN_DIR}")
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
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#endif
")
endif()

# A GoogleTest executable run headless through ctest.
function(lan_add_test name)
  cmake_parse_arguments(A "NO_PCH;NO_QT_MAIN" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  if(A_NO_QT_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock ${A_LIBS})
  else()
    target_link_libraries(${name} PRIVATE lan_test_main ${A_LIBS})
  endif()
  target_link_libraries(${name} PRIVATE lan_sanitizer_hooks)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(NOT A_NO_PCH)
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
  lan_unity_build(${name})
  # The environment (offscreen platform, Asia/Shanghai time zone) is set by
  # the test main and the sanitizer defaults by the linked hooks: discovered
  # tests cannot carry a list-valued ENVIRONMENT property.
  # Listing the tests starts the whole binary; under a sanitizer on a busy
  # machine that takes far longer than the 5 s CMake allows by default.
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    PROPERTIES TIMEOUT 300)
endfunction()

# A Google Benchmark executable; built, never run by ctest.
function(lan_add_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE benchmark::benchmark ${A_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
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
  lan_unity_build(${name}Panels)
  lan_add_desk(${name} SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/${name}Factory.cpp LIBS ${name}Panels)
endfunction()
