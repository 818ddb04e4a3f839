// A story paragraph that needs level wins, as a task: its id, counts and completion are the
// paragraph's.
#pragma once

#include "match3/model/story/tasks/Task.h"

#include <memory>

namespace match3 {

class StoryParagraph;

class TaskStory : public Task {
public:
    // Throws std::invalid_argument without a paragraph.
    explicit TaskStory(std::shared_ptr<StoryParagraph> paragraph);

    const std::shared_ptr<StoryParagraph> paragraph;

    std::optional<std::string> id() const override;
    unsigned done() const override;
    unsigned tasks() const override;
    bool complete() const override;
};

} // namespace match3
