# Shared part of the level-1, enhanced and value-added libraries: their
# thread, request hooks, control and history data. Included once, from md/.
set(_mdva_dir ${CMAKE_CURRENT_LIST_DIR})
add_library(kplmdva SHARED
  ${_mdva_dir}/LibLoop.cpp ${_mdva_dir}/LibLoop.h
  ${_mdva_dir}/FrontLink.cpp ${_mdva_dir}/FrontLink.h
  ${_mdva_dir}/TextField.cpp ${_mdva_dir}/TextField.h
  ${_mdva_dir}/MdVaRequests.cpp ${_mdva_dir}/MdVaRequests.h
  ${_mdva_dir}/MdVaControl.cpp ${_mdva_dir}/MdVaControl.h
  ${_mdva_dir}/VaHistory.cpp ${_mdva_dir}/VaHistory.h)
target_include_directories(kplmdva PUBLIC ${_mdva_dir} ${_mdva_dir}/..)
target_link_libraries(kplmdva PUBLIC KplHeaders kplsim Qt5::Core Threads::Threads PRIVATE LanOs ${CMAKE_DL_LIBS})
set_target_properties(kplmdva PROPERTIES
  AUTOMOC OFF
  LIBRARY_OUTPUT_DIRECTORY ${LAN_BIN_DIR}/data/api/kpl
  BUILD_RPATH "$ORIGIN")
target_precompile_headers(kplmdva REUSE_FROM lan_core_pch)
