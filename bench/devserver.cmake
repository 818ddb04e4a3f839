orvane_bench(bench_devserver FILES ${CMAKE_CURRENT_LIST_DIR}/DevserverBench.cpp ${CMAKE_CURRENT_LIST_DIR}/DevserverDataBench.cpp DEPS devserver_lib)
