# A stage frame of many atlas images (traverse, transform, batch) on the recording renderer, beside
# a plain loop that transforms the same vertices into one buffer.
orvane_bench(bench_display FILES ${CMAKE_CURRENT_LIST_DIR}/DisplayBench.cpp DEPS runtime)
