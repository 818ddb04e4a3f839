/*
 * Keeps the largest leading number as decimal text; next() increments a copy, so it gives the same
 * id until that one is fed to add().
 */
#include "match3/model/story/StoryIds.h"

namespace match3 {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

void StoryIds::add(std::string_view id) {
    std::size_t end = 0;
    while (end < id.size() && isDigit(id[end]))
        ++end;
    if (end == 0)
        return;
    std::string_view digits = id.substr(0, end);
    while (digits.size() > 1 && digits.front() == '0')
        digits.remove_prefix(1);
    // Without leading zeros the longer text is the larger number, so "10" beats "9"; equal lengths
    // compare digit by digit.
    if (digits.size() > largest_.size() || (digits.size() == largest_.size() && digits > largest_))
        largest_ = std::string(digits);
}

std::string StoryIds::next() const {
    std::string out = largest_;
    std::size_t i = out.size();
    while (i > 0) {
        --i;
        if (out[i] != '9') {
            ++out[i];
            return out;
        }
        out[i] = '0';
    }
    // Reached when every digit was a 9: "99" has become "00" by now and gives "100".
    return "1" + out;
}

} // namespace match3
