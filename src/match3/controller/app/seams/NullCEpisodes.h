// The episodes of an app without the level flow: the configuration goes nowhere.
#pragma once

#include "match3/controller/app/seams/ICEpisodes.h"

namespace match3 {

class NullCEpisodes : public ICEpisodes {
public:
    void setConfigData(const orvane::Value&) override {}
    void setupCurrentProgress() override {}
};

} // namespace match3
