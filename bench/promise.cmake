orvane_bench(bench_promise FILES ${CMAKE_CURRENT_LIST_DIR}/PromiseBench.cpp DEPS foundation)
