# Copies every file of FROM into TO that TO does not hold yet: defaults the
# program rewrites itself (the last login) are laid down once and never put
# back over what it saved.
file(GLOB_RECURSE _files RELATIVE ${FROM} ${FROM}/*)
foreach(_f IN LISTS _files)
  if(NOT EXISTS ${TO}/${_f})
    get_filename_component(_dir ${TO}/${_f} DIRECTORY)
    file(COPY ${FROM}/${_f} DESTINATION ${_dir})
  endif()
endforeach()
