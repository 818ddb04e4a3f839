# A level played headless: one move through its cascades, a document read into a game and a
# whole sample level played by the move search, each beside a plain baseline.
orvane_bench(bench_level FILES ${CMAKE_CURRENT_SOURCE_DIR}/LevelBench.cpp DEPS levelrun_lib)
target_compile_definitions(bench_level PRIVATE ORVANE_LEVELS_DIR="${PROJECT_SOURCE_DIR}/content/level")
