orvane_bench(bench_log FILES ${CMAKE_CURRENT_LIST_DIR}/LogBench.cpp DEPS foundation)
