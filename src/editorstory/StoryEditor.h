// The Story tab's model: the story sheet "Chapters" and one sheet per chapter.
#pragma once

#include "runtime/signal/Signal.h"

#include <memory>
#include <vector>

namespace match3 {
class Story;
}
namespace utils {
class Properties;
}

namespace editorstory {

class StoryEditor {
public:
    std::shared_ptr<match3::Story> story;
    std::shared_ptr<utils::Properties> properties;
    // The story's chapters in order, then those added here.
    std::vector<std::shared_ptr<utils::Properties>> chapters;
    // The sheet of a chapter added with "Add Chapter".
    rt::Signal<std::shared_ptr<utils::Properties>> signalChapterAdded;
};

} // namespace editorstory
