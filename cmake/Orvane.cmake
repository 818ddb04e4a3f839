# Helpers shared by every target of our own code.

set(ORVANE_WARNINGS -Wall -Wextra -Werror -Wno-error=deprecated-declarations)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC 12 reports these inside libstdc++'s string code when optimising; they are false alarms.
  list(APPEND ORVANE_WARNINGS -Wno-stringop-overflow -Wno-stringop-overread -Wno-restrict -Wno-array-bounds
       -Wno-maybe-uninitialized)
endif()

# orvane_library(NAME [DIRS dir...] [TREES dir...] [FILES file...] [EXCLUDE file...]
#                [DEPS target...] [PCH header...])
# One library per subsystem; its sources are the .cpp files of the listed folders (relative
# to src/; DIRS alone, TREES with their subfolders) plus any extra files.
function(orvane_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;TREES;FILES;DEPS;PCH;EXCLUDE" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(dir IN LISTS ARG_TREES)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(file IN LISTS ARG_FILES)
    list(APPEND sources ${PROJECT_SOURCE_DIR}/src/${file})
  endforeach()
  foreach(file IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${PROJECT_SOURCE_DIR}/src/${file})
  endforeach()
  if(NOT sources)
    message(STATUS "${name}: no sources yet, target skipped")
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${ORVANE_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  if(ARG_PCH)
    target_precompile_headers(${name} PRIVATE ${ARG_PCH})
  endif()
endfunction()

# orvane_tests(NAME DIR dir DEPS target...): one test executable per library,
# built from every .cpp below tests/<dir> (recursive) and the shared helpers.
function(orvane_tests name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${ARG_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${ORVANE_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_common GTest::gmock GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endfunction()

# orvane_bench(NAME FILES file... DEPS target...)
function(orvane_bench name)
  cmake_parse_arguments(ARG "" "" "FILES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_FILES})
  target_compile_options(${name} PRIVATE ${ORVANE_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
