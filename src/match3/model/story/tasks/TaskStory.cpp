/*
 * Presents a story paragraph as a task by forwarding each question to it, so progress made on the
 * paragraph shows here without copying.
 */
#include "match3/model/story/tasks/TaskStory.h"

#include "match3/model/story/StoryParagraph.h"

#include <stdexcept>

namespace match3 {

TaskStory::TaskStory(std::shared_ptr<StoryParagraph> p) : paragraph(std::move(p)) {
    // The methods below use the paragraph without checking it, so a null one must not get past
    // construction.
    if (!paragraph)
        throw std::invalid_argument("TaskStory: no paragraph");
}

std::optional<std::string> TaskStory::id() const {
    return paragraph->id;
}

unsigned TaskStory::done() const {
    return paragraph->done;
}

unsigned TaskStory::tasks() const {
    return paragraph->tasks;
}

bool TaskStory::complete() const {
    return paragraph->complete();
}

} // namespace match3
