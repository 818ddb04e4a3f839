// The story editor's hooks into the app controller: when one is installed its set-up and ready
// replace the game's, and it hears of each story paragraph played. The editor implements it.
#pragma once

#include "orvane/promise/Promise.h"

#include <memory>

namespace match3 {

class StoryParagraph;

class ICMainEditorModifier {
public:
    virtual ~ICMainEditorModifier() = default;

    virtual orvane::Promise<void> setup() = 0;
    virtual void ready() = 0;
    virtual void beforeStory() = 0;
    virtual void afterStory() = 0;
    // The paragraph picked in the editor, where Play skips the story to first; none by default.
    virtual std::shared_ptr<StoryParagraph> selectedParagraph() const { return nullptr; }
};

} // namespace match3
