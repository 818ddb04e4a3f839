# The match finder on full boards, beside a plain scan of the same boards.
orvane_bench(bench_board FILES ${CMAKE_CURRENT_SOURCE_DIR}/MatchFinderBench.cpp DEPS board)
