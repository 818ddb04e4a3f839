orvane_bench(bench_devserver FILES ${CMAKE_CURRENT_LIST_DIR}/DevserverBench.cpp DEPS devserver_lib)
