# Run by ctest (cmake/TestSuites.cmake): lists the suites of
# HALVICK_SUITE_PROGRAM and writes one test per suite to HALVICK_SUITE_LIST_FILE.
execute_process(COMMAND "${HALVICK_SUITE_PROGRAM}" --gtest_list_tests
  WORKING_DIRECTORY "${HALVICK_SUITE_WORKING_DIRECTORY}" TIMEOUT 60
  OUTPUT_VARIABLE listing RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${HALVICK_SUITE_PROGRAM} --gtest_list_tests failed (${result}): ${errors}")
endif()

# Skipped only when no case passed, none failed and nothing came after the
# list of skipped cases (a sanitizer report at exit comes after it).
set(skipped [=[\\[  PASSED  \\] 0 tests\\.[\r\n]+\\[  SKIPPED \\] [0-9]+ tests?, listed below:[\r\n]+(\\[  SKIPPED \\] [^\r\n]*[\r\n]+)*$]=])
set(content "")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # Suite lines stand at the start ("Suite." or "Prefix/Suite/0.  # TypeParam = ..."); cases are indented.
  if(NOT line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.( +#.*)?$")
    continue()
  endif()
  set(suite "${CMAKE_MATCH_1}")
  if(suite MATCHES "^DISABLED_|/DISABLED_")
    continue()
  endif()
  string(APPEND content
    "add_test([==[${suite}]==] [==[${HALVICK_SUITE_PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
    "set_tests_properties([==[${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${HALVICK_SUITE_WORKING_DIRECTORY}]==]"
    " SKIP_REGULAR_EXPRESSION \"${skipped}\")\n")
endforeach()
file(WRITE "${HALVICK_SUITE_LIST_FILE}" "${content}")
