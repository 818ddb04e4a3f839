// What the app controller asks of the story player: playing on from the player's progress or from
// a task's paragraph, a character view for the main screen and the tutorial, and the editor's jump
// to a paragraph. The story views implement it; NullVCStory stands in.
#pragma once

#include "match3/controller/app/seams/IVMainViews.h"
#include "match3/controller/app/seams/SeamedView.h"
#include "orvane/promise/Promise.h"

#include <memory>

namespace match3 {

class StoryParagraph;
class StoryStep;

class IVCStory {
public:
    virtual ~IVCStory() = default;

    // Plays a finished but unseen paragraph of the player, if any.
    virtual orvane::Promise<void> playOn() = 0;
    // The paragraph of a complete task in story mode, then what plays on after it; rejects when it
    // ends the last chapter.
    virtual orvane::Promise<void> playTask(std::shared_ptr<StoryParagraph> paragraph) {
        (void)paragraph;
        return playOn();
    }
    // A character view for that side of the screen; the empty one without a story.
    virtual SeamedView<IVCharacter> createVCharacter(bool isLeft) {
        (void)isLeft;
        return {};
    }
    // The story editor's jump to a paragraph.
    virtual orvane::Promise<void> skipTo(std::shared_ptr<StoryParagraph>) {
        return orvane::Promise<void>::resolvedWith();
    }
    // The jump up to and including the step of the paragraph; to its start without one.
    virtual orvane::Promise<void> skipTo(std::shared_ptr<StoryParagraph> paragraph, const StoryStep* step) {
        (void)step;
        return skipTo(std::move(paragraph));
    }
    // The story editor's playback of one paragraph, which stays unfinished.
    virtual orvane::Promise<void> playOnly(std::shared_ptr<StoryParagraph>) {
        return orvane::Promise<void>::resolvedWith();
    }
    virtual void dispose() {}
};

} // namespace match3
