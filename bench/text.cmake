# A frame of 200 HUD labels (bitmap and system fonts), drawn unchanged, laid out again, and given
# new texts, beside a plain stage of as many glyph images drawn through the same renderer.
orvane_bench(bench_text FILES ${CMAKE_CURRENT_LIST_DIR}/TextBench.cpp DEPS runtime_text runtime)
