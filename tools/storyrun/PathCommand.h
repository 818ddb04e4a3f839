// storyrun path CHAPTER.json [--check-roundtrip]: reads a chapter document, runs path() and
// prints the graph; an invalid document exits 3 with its first problem on one line.
#pragma once

#include "orvane/utils/Value.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace match3 {
class StoryChapter;
}

namespace storyrun {

class PathCommand {
public:
    static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

    // A chapter read from its document and pathed. Without a story configuration its id and zone
    // come from the document, the id else from the file's name.
    static std::shared_ptr<match3::StoryChapter> readChapter(const orvane::Value& document,
                                                             const std::string& fallbackId);
};

} // namespace storyrun
