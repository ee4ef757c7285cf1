# Small helpers so that every folder declares its targets the same way.

# Adds every direct child folder of DIR that has a CMakeLists.txt, in name
# order, so a new subsystem or test suite needs no edit elsewhere.
function(brezzo_add_subdirectories dir)
  set(root ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
  if(EXISTS ${root}/CMakeLists.txt)
    add_subdirectory(${dir})
    return()
  endif()
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${root} ${root}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(EXISTS ${root}/${child}/CMakeLists.txt)
      add_subdirectory(${dir}/${child})
    endif()
  endforeach()
endfunction()

# brezzo_library(NAME SOURCES ... DEPS ...): a static library whose headers are
# included by their path from the repository root ("platform/runtime/Scene.h").
function(brezzo_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# brezzo_test(NAME SOURCES ... DEPS ...): a GoogleTest executable whose tests
# CTest lists one by one. Tests run from the build folder with the
# repository's content folder reachable through BREZZO_SOURCE_DIR.
function(brezzo_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE BREZZO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "BREZZO_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# brezzo_bench(NAME SOURCES ... DEPS ...): a Google Benchmark executable.
function(brezzo_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
