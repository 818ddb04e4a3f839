# The zone view's depth re-sort over 300 entity views, beside a standard stable sort of the same
# views by a consistent comparison.
orvane_bench(bench_trackzone FILES ${CMAKE_CURRENT_LIST_DIR}/TrackZoneBench.cpp DEPS storyview testing)
