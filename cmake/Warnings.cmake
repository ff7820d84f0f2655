# Our own targets build with warnings as errors; dependencies are untouched.
function(halvick_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-missing-field-initializers)
endfunction()
