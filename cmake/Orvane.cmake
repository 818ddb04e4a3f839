# Helpers shared by every target of our own code.

set(ORVANE_WARNINGS -Wall -Wextra -Werror -Wno-error=deprecated-declarations)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC 12 reports these inside libstdc++'s string code when optimising; they are false alarms.
  list(APPEND ORVANE_WARNINGS -Wno-stringop-overflow -Wno-stringop-overread -Wno-restrict -Wno-array-bounds
       -Wno-maybe-uninitialized)
endif()

set(ORVANE_SETUP_HINT "run: bash scripts/setup")

include(${CMAKE_CURRENT_LIST_DIR}/LayerCheck.cmake)

# Precompiled headers: the standard and JSON headers nearly every unit includes; the tests add
# GoogleTest and GoogleMock, which dominate their compile time.
set(ORVANE_RUNTIME_PCH <string> <vector> <memory> <functional>)
set(ORVANE_PCH <nlohmann/json.hpp> ${ORVANE_RUNTIME_PCH})
set(ORVANE_TEST_PCH <gtest/gtest.h> <gmock/gmock.h> ${ORVANE_PCH})

# orvane_packages(PREFIX module...): the pkg-config modules as the imported target
# PkgConfig::PREFIX. Missing ones are collected; orvane_stop_if_missing() names them all.
function(orvane_packages prefix)
  find_package(PkgConfig QUIET)
  if(NOT PKG_CONFIG_FOUND)
    set_property(GLOBAL APPEND PROPERTY ORVANE_MISSING pkg-config)
    return()
  endif()
  pkg_check_modules(${prefix} QUIET IMPORTED_TARGET GLOBAL ${ARGN})
  if(NOT ${prefix}_FOUND)
    foreach(module IN LISTS ARGN)
      pkg_check_modules(_orvane_probe QUIET ${module})
      if(NOT _orvane_probe_FOUND)
        set_property(GLOBAL APPEND PROPERTY ORVANE_MISSING ${module})
      endif()
    endforeach()
  endif()
endfunction()

# orvane_find(Package [args...]): find_package, a missing package collected like the above.
macro(orvane_find package)
  find_package(${package} ${ARGN} QUIET)
  if(NOT ${package}_FOUND)
    set_property(GLOBAL APPEND PROPERTY ORVANE_MISSING ${package})
  endif()
endmacro()

# Stops the configure step naming every missing package and the command that installs them.
function(orvane_stop_if_missing)
  get_property(missing GLOBAL PROPERTY ORVANE_MISSING)
  if(missing)
    list(REMOVE_DUPLICATES missing)
    list(JOIN missing ", " missing)
    message(FATAL_ERROR "missing development packages: ${missing}\n${ORVANE_SETUP_HINT}")
  endif()
endfunction()

# orvane_library(NAME [DIRS dir...] [TREES dir...] [FILES file...] [EXCLUDE file...]
#                [DEPS target...] [PCH header...])
# One library per subsystem; its sources are the .cpp files of the listed folders (relative
# to src/; DIRS alone, TREES with their subfolders) plus any extra files. Each source belongs to
# one library only: orvane_check_sources() stops the configure step otherwise.
function(orvane_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;TREES;FILES;DEPS;PCH;EXCLUDE" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS ARG_TREES)
    if(NOT IS_DIRECTORY ${PROJECT_SOURCE_DIR}/src/${dir})
      message(FATAL_ERROR "${name}: no folder src/${dir}")
    endif()
  endforeach()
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
    message(FATAL_ERROR "${name}: no sources in its folders")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${ORVANE_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  if(ARG_PCH)
    target_precompile_headers(${name} PRIVATE ${ARG_PCH})
  endif()
  foreach(source IN LISTS sources)
    set_property(GLOBAL APPEND PROPERTY "ORVANE_OWNERS:${source}" ${name})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY ORVANE_LIBRARIES ${name})
endfunction()

# Stops the configure step when a source under src/ is in no library or in two.
function(orvane_check_sources)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp)
  set(problems)
  foreach(source IN LISTS all)
    get_property(owners GLOBAL PROPERTY "ORVANE_OWNERS:${source}")
    list(LENGTH owners count)
    file(RELATIVE_PATH shown ${PROJECT_SOURCE_DIR} ${source})
    if(count EQUAL 0)
      list(APPEND problems "  ${shown}: in no library")
    elseif(count GREATER 1)
      list(JOIN owners ", " owners)
      list(APPEND problems "  ${shown}: in ${owners}")
    endif()
  endforeach()
  if(problems)
    list(JOIN problems "\n" problems)
    message(FATAL_ERROR "every source under src/ belongs to exactly one library:\n${problems}")
  endif()
endfunction()

# orvane_tool(NAME LIBRARY lib DEPS target...): a tool under tools/NAME, built as a library of
# its parts (every .cpp below the folder but main.cpp, linked by its tests and benchmarks) and the
# program from main.cpp.
function(orvane_tool name)
  cmake_parse_arguments(ARG "" "LIBRARY" "DEPS" ${ARGN})
  set(dir ${PROJECT_SOURCE_DIR}/tools/${name})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(REMOVE_ITEM sources ${dir}/main.cpp)
  if(NOT sources)
    message(FATAL_ERROR "${name}: no sources in tools/${name}")
  endif()
  add_library(${ARG_LIBRARY} STATIC ${sources})
  target_include_directories(${ARG_LIBRARY} PUBLIC ${PROJECT_SOURCE_DIR}/tools ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${ARG_LIBRARY} PRIVATE ${ORVANE_WARNINGS})
  target_link_libraries(${ARG_LIBRARY} PUBLIC ${ARG_DEPS})
  target_precompile_headers(${ARG_LIBRARY} PRIVATE ${ORVANE_PCH})

  add_executable(${name} ${dir}/main.cpp)
  target_compile_options(${name} PRIVATE ${ORVANE_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARY})
endfunction()

# orvane_tests(NAME DIR dir DEPS target... [LABELS label...] [PREFIX prefix] [PROPERTIES prop value...]):
# one test executable per library, built from every .cpp below tests/<dir> (recursive) and the shared
# helpers; a prefix goes before each test's name in ctest, and the properties are set on each test.
function(orvane_tests name)
  cmake_parse_arguments(ARG "" "DIR;PREFIX" "DEPS;LABELS;PROPERTIES" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${ARG_DIR}/*.cpp)
  if(NOT sources)
    message(FATAL_ERROR "${name}: no tests in tests/${ARG_DIR}")
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${ORVANE_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_common GTest::gmock GTest::gtest GTest::gtest_main)
  target_precompile_headers(${name} PRIVATE ${ORVANE_TEST_PCH})
  set(prefix)
  if(ARG_PREFIX)
    set(prefix TEST_PREFIX ${ARG_PREFIX})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST ${prefix} TEST_LIST ${name}_TESTS PROPERTIES ${ARG_PROPERTIES})
  # A list value passed through the discovery's PROPERTIES would lose its separators, its second item
  # read as the next property's name: the labels and the environment are set on the discovered tests
  # once they are known.
  set(properties "ENVIRONMENT \"SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy\"")
  if(ARG_LABELS)
    string(APPEND properties " LABELS \"${ARG_LABELS}\"")
  endif()
  set(listed "${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake")
  file(WRITE "${listed}"
    "foreach(test IN LISTS ${name}_TESTS)\n  set_tests_properties(\"\${test}\" PROPERTIES ${properties})\nendforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${listed}")
endfunction()

# orvane_bench(NAME FILES file... DEPS target...)
function(orvane_bench name)
  cmake_parse_arguments(ARG "" "" "FILES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_FILES})
  target_compile_options(${name} PRIVATE ${ORVANE_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
