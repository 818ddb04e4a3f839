// A stable merge sort by a three-way comparison (negative: the first goes before the second). It
// only reads and writes inside the list and its scratch, and ends whatever the comparison answers,
// consistent or not: the depth order of a zone compares views that may each judge itself behind
// the other.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace match3 {

class DepthSort {
public:
    DepthSort() = delete;

    // The scratch is resized to the list and kept by the caller, so repeated sorts allocate once.
    template <class T, class Compare>
    static void sort(std::vector<T>& items, std::vector<T>& scratch, Compare compare) {
        const std::size_t n = items.size();
        if (n < 2)
            return;
        scratch.resize(n);
        std::vector<T>* from = &items;
        std::vector<T>* to = &scratch;
        for (std::size_t width = 1; width < n; width *= 2) {
            for (std::size_t begin = 0; begin < n; begin += 2 * width) {
                const std::size_t middle = std::min(begin + width, n);
                const std::size_t end = std::min(begin + 2 * width, n);
                std::size_t left = begin, right = middle, out = begin;
                while (left < middle && right < end) {
                    // The right one goes first only when the left one must come after it.
                    if (compare((*from)[left], (*from)[right]) > 0)
                        (*to)[out++] = (*from)[right++];
                    else
                        (*to)[out++] = (*from)[left++];
                }
                while (left < middle)
                    (*to)[out++] = (*from)[left++];
                while (right < end)
                    (*to)[out++] = (*from)[right++];
            }
            std::swap(from, to);
        }
        if (from != &items)
            std::copy(from->begin(), from->end(), items.begin());
    }
};

} // namespace match3
