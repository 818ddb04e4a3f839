// One paragraph of a chapter: its script of steps, its links to the paragraphs that follow, and
// the level wins the player needs before it plays.
#pragma once

#include "orvane/utils/Value.h"

#include <memory>
#include <string>
#include <vector>

namespace match3 {

class StoryChapter;
class StoryStep;
class StoryStepDialogue;

class StoryParagraph {
public:
    StoryParagraph() = default;
    ~StoryParagraph();
    StoryParagraph(const StoryParagraph&) = delete;
    StoryParagraph& operator=(const StoryParagraph&) = delete;

    // Set by the chapter that holds the paragraph.
    StoryChapter* chapter = nullptr;
    std::string id;
    // Empty for none.
    std::string name;
    std::vector<std::shared_ptr<StoryStep>> steps;
    // The successors as stored; an id that names no paragraph of the chapter is ignored.
    std::vector<std::string> nextIds;
    // Derived by the chapter's path(): the resolved successors in nextIds order, the
    // predecessors, and the longest number of links from a head.
    std::vector<std::shared_ptr<StoryParagraph>> next;
    std::vector<std::shared_ptr<StoryParagraph>> prev;
    unsigned distance = 0;
    // Level wins needed before the paragraph plays, and won so far.
    unsigned tasks = 0;
    unsigned done = 0;
    bool seen = false;

    // "c" + chapter id + "-p" + paragraph id.
    std::string trackingId() const;
    bool mission() const { return tasks > 0; }
    bool complete() const { return done >= tasks; }
    // Every predecessor complete and seen; a head always is.
    bool unlocked() const;
    bool isPublished() const;

    // Inserts before the position; a negative position, or one past the end, appends.
    void add(std::shared_ptr<StoryStep> step, int position = -1);
    void remove(const StoryStep& step);
    // Moves the step by the direction (-1 up, +1 down) when it stays inside the list; returns its
    // index afterwards, -1 for a step that is not in the paragraph.
    int move(const StoryStep& step, int direction);
    std::shared_ptr<StoryStepDialogue> getLastDialogueStep() const;

    // {"id", "name" (null without one), "tasks", "next" (the resolved successors), "steps"}
    orvane::Value toJSON() const;
};

} // namespace match3
