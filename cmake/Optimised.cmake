# Sources that every test process or the autopilot runs hot: optimised in
# every build, so that tests stay quick under the sanitizers. A listed file
# that is not there (moved, renamed) stops the configuration, so that it
# cannot quietly fall back to unoptimised code.
function(halvick_optimised)
  foreach(source ${ARGN})
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE full)
    if(NOT EXISTS ${full})
      message(FATAL_ERROR "halvick_optimised: ${source} does not exist")
    endif()
  endforeach()
  set(options -O2)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # Tracking optimised locals for the debugger costs g++ most of these
    # files' compile time; line tables (what sanitizer reports show) stay.
    list(APPEND options -fno-var-tracking-assignments)
  endif()
  set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "${options}")
endfunction()
