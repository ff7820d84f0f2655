# One ctest test per GoogleTest suite of a test program, found when ctest
# runs (the program lists its tests), so that a new suite needs no line here.
# A suite's cases run in one process: most cases start the game, and a
# process makes the generated art once and pays the sanitizers' start once.
set(HALVICK_SUITE_LISTER ${CMAKE_CURRENT_LIST_DIR}/TestSuitesList.cmake)

function(halvick_test_suites target working_directory)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT
"if(EXISTS \"$<TARGET_FILE:${target}>\")
  if(NOT EXISTS \"${list_file}\" OR NOT \"${list_file}\" IS_NEWER_THAN \"$<TARGET_FILE:${target}>\"
     OR NOT \"${list_file}\" IS_NEWER_THAN \"${HALVICK_SUITE_LISTER}\")
    set(HALVICK_SUITE_PROGRAM \"$<TARGET_FILE:${target}>\")
    set(HALVICK_SUITE_WORKING_DIRECTORY \"${working_directory}\")
    set(HALVICK_SUITE_LIST_FILE \"${list_file}\")
    include(\"${HALVICK_SUITE_LISTER}\")
  endif()
  include(\"${list_file}\")
else()
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
