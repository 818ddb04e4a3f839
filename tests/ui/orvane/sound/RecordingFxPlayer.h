// A sound player for tests: keeps the name of every effect it was asked to play, in order.
#pragma once

#include "orvane/sound/FxPlayer.h"

#include <string>
#include <vector>

namespace ui_test {

class RecordingFxPlayer : public orvane::FxPlayer {
public:
    std::shared_ptr<rt::SoundChannel> playFx(const orvane::SoundEffect& effect) override {
        played.push_back(effect.name);
        return nullptr;
    }
    std::vector<std::string> played;
};

} // namespace ui_test
