# A board-sized frame (a 9 × 12 board's cells and gems, 300 images of one atlas) drawn by the GL
# renderer offscreen, beside the same frame on the recording renderer.
orvane_bench(bench_gl FILES ${CMAKE_CURRENT_LIST_DIR}/GLBench.cpp DEPS screenshot_scenes)
target_compile_definitions(bench_gl PRIVATE ORVANE_SOURCE_ROOT="${PROJECT_SOURCE_DIR}")
