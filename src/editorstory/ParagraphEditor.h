// The Paragraph tab's model: the paragraph sheet, one sheet per step, the steps selected in the step
// list and the copy, move and delete of those steps.
#pragma once

#include "runtime/signal/Signal.h"

#include <memory>
#include <vector>

namespace match3 {
class StoryParagraph;
class StoryStep;
} // namespace match3
namespace utils {
class Properties;
}

namespace editorstory {

class ParagraphEditor {
public:
    using Sheet = std::shared_ptr<utils::Properties>;
    using Step = std::shared_ptr<match3::StoryStep>;

    std::shared_ptr<match3::StoryParagraph> paragraph;
    std::shared_ptr<utils::Properties> properties;
    // One per step in step order when built; a sheet added later goes in at its step's index.
    std::vector<Sheet> steps;
    // In the order they were selected.
    std::vector<Step> selectedSteps;
    // A new step goes in before it; at the end when null.
    Step selectedStep;
    // A new step's sheet, already in steps.
    rt::Signal<Sheet> signalStepAdded;
    // A pasted step that has no sheet yet.
    rt::Signal<Step> signalStepAddedRaw;
    // A moved step's sheet and its index after the move.
    rt::Signal<Sheet, int> signalStepMoved;
    rt::Signal<Sheet> signalStepRemoved;

    // The sheet whose "step" prop holds the step; null when none does.
    Sheet getPropertiesByStep(const match3::StoryStep& step) const;
    // "id" and "tasks" shown from the paragraph again.
    void update();
    // Clones of the list's steps in its order, just before `after`, or appended when `after` is
    // null or not in the paragraph.
    void copyFrom(const std::vector<Step>& list, const Step& after = nullptr);
    // Each selected step one place up (-1) or down (+1), the one furthest in that direction
    // first; a step at the end stays where it is.
    void move(int direction);
    // The selected steps out of the paragraph.
    void del();
};

} // namespace editorstory
