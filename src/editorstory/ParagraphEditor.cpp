/*
 * Edits the paragraph's steps directly and reports each change by signal, so that listeners can
 * bring the step sheets into line. Steps are matched by object identity, not by content, both in
 * the paragraph and through each sheet's PropStep. Copying, moving and deleting need a loaded
 * paragraph, while update does nothing without one.
 */
#include "editorstory/ParagraphEditor.h"

#include "editorstory/PropStep.h"
#include "match3/model/story/StoryParagraph.h"
#include "match3/model/story/StoryStep.h"
#include "utils/model/props/Properties.h"

#include <algorithm>

namespace editorstory {

namespace {

int indexOf(const match3::StoryParagraph& paragraph, const match3::StoryStep* step) {
    const auto& steps = paragraph.steps;
    const auto found = std::find_if(steps.begin(), steps.end(), [&](const auto& s) { return s.get() == step; });
    return found == steps.end() ? -1 : static_cast<int>(found - steps.begin());
}

} // namespace

ParagraphEditor::Sheet ParagraphEditor::getPropertiesByStep(const match3::StoryStep& step) const {
    for (const Sheet& sheet : steps)
        if (sheet && PropStep::of(*sheet).get() == &step)
            return sheet;
    return nullptr;
}

void ParagraphEditor::update() {
    if (!properties || !paragraph)
        return;
    if (const auto id = properties->getProp("id")) {
        id->setData(paragraph->id);
        id->signalSet.dispatch();
    }
    if (const auto tasks = properties->getProp("tasks")) {
        tasks->setData(paragraph->tasks);
        tasks->signalSet.dispatch();
    }
}

void ParagraphEditor::copyFrom(const std::vector<Step>& list, const Step& after) {
    int index = after ? indexOf(*paragraph, after.get()) : -1;
    for (const Step& step : list) {
        if (!step)
            continue;
        Step clone = step->clone();
        if (index < 0) {
            paragraph->add(clone);
        } else {
            paragraph->add(clone, index);
            // The insertion point moves on with each clone to keep the list's order: with the
            // target at 2, two clones land at 2 and 3.
            ++index;
        }
        signalStepAddedRaw.dispatch(clone);
    }
}

void ParagraphEditor::move(int direction) {
    std::vector<std::pair<int, Step>> order;
    for (const Step& step : selectedSteps)
        if (step)
            order.emplace_back(indexOf(*paragraph, step.get()), step);
    // Moving steps 1 and 2 down takes 2 first, then 1; the other way round, 1 would pass 2 and
    // then be passed back.
    std::stable_sort(order.begin(), order.end(), [direction](const auto& a, const auto& b) {
        return direction < 0 ? a.first < b.first : a.first > b.first;
    });
    for (const auto& entry : order) {
        const int after = paragraph->move(*entry.second, direction);
        if (after < 0)
            continue;
        signalStepMoved.dispatch(getPropertiesByStep(*entry.second), after);
    }
}

void ParagraphEditor::del() {
    // Works on a copy, so that a listener may change the selection during the loop.
    const std::vector<Step> selected = selectedSteps;
    for (const Step& step : selected) {
        if (!step)
            continue;
        Sheet sheet = getPropertiesByStep(*step);
        paragraph->remove(*step);
        // The steps list of sheets is not changed here; the signal hands over the sheet, null if
        // none was found.
        signalStepRemoved.dispatch(sheet);
    }
}

} // namespace editorstory
