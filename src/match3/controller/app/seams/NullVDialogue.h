// The main screen's dialogue overlay of an app without a story: it never shows, chosen by the app
// for an empty factory entry.
#pragma once

#include "match3/controller/app/seams/IVMainViews.h"
#include "orvane/scene/containers/Container.h"

namespace match3 {

class NullVDialogue : public orvane::Container, public IVDialogue {
public:
    void setupPlayer(std::shared_ptr<Player>) override {}
    std::shared_ptr<rt::Animatable> show() override { return nullptr; }
    std::shared_ptr<rt::Animatable> hide() override { return nullptr; }
};

} // namespace match3
