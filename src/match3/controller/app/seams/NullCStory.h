// The story of an app without one: no chapters, nothing to load.
#pragma once

#include "match3/controller/app/seams/ICStory.h"

namespace match3 {

class NullCStory : public ICStory {
public:
    void setStoryData(const orvane::Value&) override {}
    orvane::Promise<void> loadCurrentChapter() override { return orvane::Promise<void>::resolvedWith(); }
    void skipToCurrentProgress() override {}
    std::shared_ptr<StoryChapter> getCurrentChapter() const override { return nullptr; }
};

} // namespace match3
