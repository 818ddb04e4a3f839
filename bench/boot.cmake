# The headless boot of the shell's test game to ready against the stand-in in this process, beside a
# bare "/connect" round trip to the same server, and the game program's headless start to ready.
orvane_bench(bench_boot FILES ${CMAKE_CURRENT_LIST_DIR}/BootBench.cpp
  ${PROJECT_SOURCE_DIR}/tests/shell/support/TestGame.cpp ${PROJECT_SOURCE_DIR}/tests/shell/support/ShellDoubles.cpp
  DEPS testing entry shell devserver_lib)
target_include_directories(bench_boot PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(bench_boot PRIVATE ORVANE_SOURCE_ROOT="${PROJECT_SOURCE_DIR}")
