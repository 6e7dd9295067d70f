# Lays out a program folder: cmake -DTO=<program folder> -P LayOutProgramFolder.cmake
#
# Makes the folders the program expects, and copies every default file of
# data/ and image/ beside this script that the folder does not hold yet. A
# file that is there, as its user or the program left it (settings, the
# address list, the last login, broker.json, ...), is never replaced, and a
# link in a file's place is left alone; a file deleted comes back as its
# default. The program's code and plug-ins are the build's own outputs,
# replaced by every build.
if(NOT TO)
  message(FATAL_ERROR "LayOutProgramFolder.cmake: -DTO=<program folder> is required")
endif()
foreach(_d data/submodule data/api/kpl data/api/emdapi data/config data/addr data/misc logs image)
  file(MAKE_DIRECTORY ${TO}/${_d})
endforeach()
foreach(_part data image)
  set(_from ${CMAKE_CURRENT_LIST_DIR}/${_part})
  file(GLOB_RECURSE _files RELATIVE ${_from} ${_from}/*)
  foreach(_f IN LISTS _files)
    set(_to ${TO}/${_part}/${_f})
    if(NOT EXISTS ${_to} AND NOT IS_SYMLINK ${_to})
      get_filename_component(_dir ${_to} DIRECTORY)
      file(COPY ${_from}/${_f} DESTINATION ${_dir})
    endif()
  endforeach()
endforeach()
