# Our own targets build with warnings as errors; dependencies are untouched.
# g++ 12 at -O2 reports false overlaps and over-reads inside libstdc++'s string
# code (restrict, stringop-*); those stay warnings so release builds do not
# fail on the standard library's own inlined code.
function(halvick_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-missing-field-initializers
    -Wno-error=restrict -Wno-error=stringop-overread -Wno-error=stringop-overflow -Wno-error=array-bounds)
endfunction()
