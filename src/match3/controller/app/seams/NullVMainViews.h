// The main screen's story views of an app without a story: an empty track view and a dialogue
// overlay that never shows, chosen by the app for an empty factory entry.
#pragma once

#include "match3/controller/app/seams/IVMainViews.h"
#include "orvane/scene/containers/Container.h"

namespace match3 {

class NullVTrackView : public orvane::Container, public IVTrackView {
public:
    void setupTrack(std::shared_ptr<Player>, std::shared_ptr<Track>) override {}
};

class NullVDialogue : public orvane::Container, public IVDialogue {
public:
    void setupPlayer(std::shared_ptr<Player>) override {}
    std::shared_ptr<rt::Animatable> show() override { return nullptr; }
    std::shared_ptr<rt::Animatable> hide() override { return nullptr; }
};

} // namespace match3
