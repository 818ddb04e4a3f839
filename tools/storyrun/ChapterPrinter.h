// The printout of a chapter's graph: its paragraphs in chapter order with their distance, tasks
// and resolved links, then its heads and tails. Ids are printed as JSON texts.
#pragma once

#include <ostream>

namespace match3 {
class StoryChapter;
}

namespace storyrun {

class ChapterPrinter {
public:
    static void path(std::ostream& out, const match3::StoryChapter& chapter);
};

} // namespace storyrun
