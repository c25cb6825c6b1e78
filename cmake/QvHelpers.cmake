# Shared build helpers.

# Warnings are errors in the project's own code.
set(QV_WARNINGS -Wall -Wextra -Werror -Wno-unused-parameter -Wno-missing-field-initializers)
# g++ 12 at -O3 reports overlapping copies inside std::string that cannot happen (a known false
# positive of its -Wrestrict); keep the warning in the other builds.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND QV_WARNINGS $<$<CONFIG:Release>:-Wno-restrict>)
endif()

function(qv_warnings target)
  target_compile_options(${target} PRIVATE ${QV_WARNINGS})
endfunction()

# qv_glob(VAR DIR [EXCLUDE regex...]): the .cpp files below DIR, without test folders.
function(qv_glob var dir)
  cmake_parse_arguments(G "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
  list(FILTER found EXCLUDE REGEX "/tests/")
  foreach(rx IN LISTS G_EXCLUDE)
    list(FILTER found EXCLUDE REGEX "${rx}")
  endforeach()
  set(${var} ${found} PARENT_SCOPE)
endfunction()

# qv_whole_run(TARGET LABEL): the test executable run whole, once, in one process and from the
# build folder with no QV_SOURCE_DIR, so tests that leave the process changed (its working
# folder, its environment) or that only pass from the repository root are found. Scheduled first.
function(qv_whole_run target label)
  add_test(NAME ${target}.whole COMMAND ${target} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(${target}.whole PROPERTIES LABELS ${label} COST 100000 TIMEOUT 2400)
endfunction()

# qv_test_executable(NAME DIR LABEL LIBS...): one GoogleTest executable made of every
# .cpp below DIR but those of DIR/modules (libraries the tests load), each test registered with
# ctest (one process per test).
function(qv_test_executable name dir label)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "/tests/modules/")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE qvtesting ${ARGN} GTest::gmock)
  qv_warnings(${name})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    PROPERTIES LABELS ${label} ENVIRONMENT "QV_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
    DISCOVERY_TIMEOUT 60)
  qv_whole_run(${name} ${label})
endfunction()

# qv_module(NAME FILENAME SOURCES...): a library loaded at run time, whose file name is
# exactly FILENAME (for example "winspool.drv" or "stdpanels.dll").
function(qv_module name filename)
  add_library(${name} MODULE ${ARGN})
  string(REGEX MATCH "\\.[^.]*$" suffix "${filename}")
  string(REGEX REPLACE "\\.[^.]*$" "" base "${filename}")
  set_target_properties(${name} PROPERTIES PREFIX "" OUTPUT_NAME "${base}" SUFFIX "${suffix}")
  # Calls between the module's own functions, and its tables' pointers to them, bind inside it, as
  # a Windows DLL's do: loading it otherwise looks each of them up by name through every library
  # of the process. Nothing can replace them (modules are loaded with local symbols); data, such as
  # type information and the static objects of inline functions, still binds by name.
  target_link_options(${name} PRIVATE -Wl,-Bsymbolic-functions)
  qv_warnings(${name})
endfunction()

# qv_benchmark(NAME SOURCES... LIBS ...): a Google Benchmark program named NAME_bench.
function(qv_benchmark name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name}_bench ${B_SOURCES})
  set_target_properties(${name}_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_link_libraries(${name}_bench PRIVATE ${B_LIBS} benchmark::benchmark)
  qv_warnings(${name}_bench)
endfunction()
