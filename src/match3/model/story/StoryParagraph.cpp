/*
 * Keeps the ordered steps of a paragraph and answers from the chapter's graph whether it is open
 * to the player. Steps are shared, so their back pointers are kept in line with the list: add()
 * sets them, remove() and the destructor clear them. unlocked(), isPublished() and toJSON() rely
 * on prev, distance and next, so they follow the links as of the chapter's last path().
 */
#include "match3/model/story/StoryParagraph.h"

#include "match3/model/story/StoryChapter.h"
#include "match3/model/story/StoryStep.h"
#include "match3/model/story/steps/StoryStepDialogue.h"

#include <algorithm>
#include <stdexcept>

namespace match3 {

using orvane::Value;

StoryParagraph::~StoryParagraph() {
    // A step can outlive the paragraph through another owner and would keep a dangling pointer.
    // One that has since been added to another paragraph points there and is left alone.
    for (const auto& step : steps)
        if (step && step->paragraph == this)
            step->paragraph = nullptr;
}

std::string StoryParagraph::trackingId() const {
    return "c" + (chapter ? chapter->id : std::string()) + "-p" + id;
}

bool StoryParagraph::unlocked() const {
    // Both tests matter: a predecessor with 0 tasks is complete from the start, so only seen holds
    // its successors back.
    return std::all_of(prev.begin(), prev.end(), [](const auto& p) { return p->complete() && p->seen; });
}

bool StoryParagraph::isPublished() const {
    // A paragraph without a chapter counts as published. With published at 2, distances 0, 1 and 2
    // pass and 3 does not.
    const unsigned depth = chapter ? chapter->published : 0;
    return depth == 0 || distance <= depth;
}

void StoryParagraph::add(std::shared_ptr<StoryStep> step, int position) {
    if (!step)
        throw std::logic_error("StoryParagraph.add: null step");
    step->paragraph = this;
    if (position < 0 || static_cast<std::size_t>(position) >= steps.size())
        steps.push_back(std::move(step));
    else
        steps.insert(steps.begin() + position, std::move(step));
}

void StoryParagraph::remove(const StoryStep& step) {
    const auto found = std::find_if(steps.begin(), steps.end(), [&](const auto& s) { return s.get() == &step; });
    if (found == steps.end())
        return;
    if ((*found)->paragraph == this)
        (*found)->paragraph = nullptr;
    // This may release the last reference, so the step must not be touched afterwards.
    steps.erase(found);
}

int StoryParagraph::move(const StoryStep& step, int direction) {
    const auto found = std::find_if(steps.begin(), steps.end(), [&](const auto& s) { return s.get() == &step; });
    if (found == steps.end())
        return -1;
    const auto index = static_cast<long long>(found - steps.begin());
    const long long target = index + direction;
    if (target < 0 || target >= static_cast<long long>(steps.size()))
        return static_cast<int>(index);
    auto moved = std::move(*found);
    steps.erase(found);
    // The target is an index in the list without the step: moving A by +1 in A, B, C leaves B, C,
    // and inserting at 1 gives B, A, C.
    steps.insert(steps.begin() + target, std::move(moved));
    return static_cast<int>(target);
}

std::shared_ptr<StoryStepDialogue> StoryParagraph::getLastDialogueStep() const {
    for (auto it = steps.rbegin(); it != steps.rend(); ++it)
        if (auto dialogue = std::dynamic_pointer_cast<StoryStepDialogue>(*it))
            return dialogue;
    return nullptr;
}

Value StoryParagraph::toJSON() const {
    Value nextList = Value::array();
    for (const auto& p : next)
        nextList.push_back(p->id);
    Value stepList = Value::array();
    for (const auto& step : steps)
        stepList.push_back(step->toJSON());
    return Value{{"id", id},
                 {"name", name.empty() ? Value() : Value(name)},
                 {"tasks", tasks},
                 {"next", std::move(nextList)},
                 {"steps", std::move(stepList)}};
}

} // namespace match3
