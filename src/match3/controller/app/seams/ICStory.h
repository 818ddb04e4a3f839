// What the app controller asks of the story controller: the chapter list of "story/config", the
// player's current chapter with its zone loaded, and the story put into the player's progress.
// The story library implements it; NullCStory stands in until it is there.
#pragma once

#include "orvane/promise/Promise.h"
#include "orvane/utils/Value.h"

#include <memory>

namespace match3 {

class StoryChapter;

class ICStory {
public:
    virtual ~ICStory() = default;

    // The "story" half of "story/config".
    virtual void setStoryData(const orvane::Value& story) = 0;
    // Picks the first chapter when the player has none, loads it and its zone.
    virtual orvane::Promise<void> loadCurrentChapter() = 0;
    // The track in the state of the player's progress, without playing.
    virtual void skipToCurrentProgress() = 0;
    // The player's current chapter; null before it is loaded.
    virtual std::shared_ptr<StoryChapter> getCurrentChapter() const = 0;
    virtual void dispose() {}
};

} // namespace match3
