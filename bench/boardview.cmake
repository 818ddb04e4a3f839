# A full 9 × 12 board played through the board presentation's views, drawn by the GL renderer
# offscreen frame by frame, beside the same number of quads drawn in one batch.
orvane_bench(bench_boardview FILES ${CMAKE_CURRENT_LIST_DIR}/BoardViewBench.cpp DEPS levelrun_lib)
target_compile_definitions(bench_boardview PRIVATE ORVANE_SOURCE_ROOT="${PROJECT_SOURCE_DIR}")
