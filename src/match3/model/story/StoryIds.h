// Fresh numeric ids for chapters, paragraphs and zones: one more than the largest number that an
// existing id begins with, "1" when none does.
#pragma once

#include <string>
#include <string_view>

namespace match3 {

class StoryIds {
public:
    // Feed every existing id, then read the fresh one. Digits are compared as decimal text, so
    // ids longer than any machine number still count.
    void add(std::string_view id);
    std::string next() const;

private:
    // The largest leading number seen so far, without leading zeros; "0" before any.
    std::string largest_ = "0";
};

} // namespace match3
