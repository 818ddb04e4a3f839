// storyrun progress [--content DIR] [--record JSON] [--end ID...] [--skip-levels] [--print states]:
// the stand-in over DIR (content/ by default) and a new member's app set up as the start-up sets
// it up; the record {"chapter", "tasks"} restored, each open paragraph of --end finished (a chapter
// that is then complete ends, as the story player ends it) and the progress replayed. Prints the
// current chapter, its open paragraphs (id, done/tasks, seen or unseen), the next one to play and
// the record as the app now holds it; --print states adds the paragraphs whose changes were
// applied, in order, those seen, and the zone's entity states. The story's warnings and errors go
// to standard error. A load that fails exits 3 with its error.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace storyrun {

class ProgressCommand {
public:
    static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

} // namespace storyrun
