# Our own targets build with warnings as errors; dependencies are untouched.
# g++ 12 at -O2 reports false overlaps and over-reads inside libstdc++'s string
# code (restrict, stringop-*); those stay warnings so release builds do not
# fail on the standard library's own inlined code. (Clang, for the web build,
# has none of these.)
function(halvick_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-missing-field-initializers)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-error=restrict -Wno-error=stringop-overread
      -Wno-error=stringop-overflow -Wno-error=array-bounds)
  endif()
endfunction()
