// A step that shows a text: its language key or title, "k" in JSON.
#pragma once

#include "match3/model/story/StoryStep.h"

namespace orvane {
class Log;
}

namespace match3 {

class StoryStepText : public StoryStep {
public:
    // Empty for none.
    std::string key;

    void setup(const orvane::Value& config) override;
    // Writes "k" only when there is a key.
    orvane::Value toJSON() const override;

protected:
    explicit StoryStepText(std::string type);
    static orvane::Log& log();
};

} // namespace match3
