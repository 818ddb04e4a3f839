// The row of a story task: the paragraph's title, its progress bar with the count, and the play
// button in the bottom right corner; animates one step of progress after a win.
#pragma once

#include "match3/view/story/tasks/VTask.h"

#include <memory>

namespace orvane {
class Progress;
}
namespace rt {
class Timeline;
}

namespace match3 {

class StoryParagraph;
class TaskStory;

class VTaskStory : public VTask {
public:
    static constexpr double BUTTON_FADE = 0.3;
    static constexpr double PROGRESS_TIME = 0.7;

    using VTask::VTask;

    std::shared_ptr<TaskStory> taskStory;
    std::shared_ptr<StoryParagraph> paragraph;
    std::shared_ptr<orvane::Progress> progress;

    // Throws std::invalid_argument for a task that is not a story task.
    void setup(const Data& data) override;
    using VTask::setup;

    // The button stops taking touches; a paragraph now complete fades it out (0.3 s); then the
    // bar runs to the count (0.7 s) and the label takes it at the end. Started.
    std::shared_ptr<rt::Timeline> playUpdate();

    // The paragraph's title: "tasks.story." + its name when the language has it, else the name,
    // with its character mentions named.
    std::string titleOf(const StoryParagraph& paragraph) const;
    static double fractionOf(const StoryParagraph& paragraph);
    static std::string countOf(const StoryParagraph& paragraph);

protected:
    void createDisplay() override;
    std::shared_ptr<orvane::Button> createButton() override;
    void reposition() override;
    void update();
};

} // namespace match3
