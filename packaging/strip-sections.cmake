# Run by cpack on the staged files before they are packed: removes the
# compiler's .comment and the .note sections from the stripped program, its
# modules and its netCDF reader process, as Debian's own packaging tools do,
# so that the package holds no build trivia.
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/*"
     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/lib/*.so"
     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/lib/*/sid-analysis-netcdf-reader")
foreach(program ${programs})
  execute_process(COMMAND strip --remove-section=.comment --remove-section=.note "${program}"
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "strip failed on ${program}")
  endif()
endforeach()
