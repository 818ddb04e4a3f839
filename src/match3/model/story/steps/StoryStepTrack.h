// The base of the steps that act on track entities: which entities (one by id, a group, or every
// entity of a file), the camera's zoom on them and the entity state the step carries.
#pragma once

#include "match3/model/story/StoryStep.h"

namespace orvane {
class Log;
}

namespace match3 {

class StoryStepTrack : public StoryStep {
public:
    static constexpr unsigned ZOOM_MIN_DISTANCE_FOCUS = 0;
    static constexpr unsigned ZOOM_MIN_DISTANCE = 200;

    explicit StoryStepTrack(std::string type = "track");

    // Empty texts stand for none.
    std::string id;
    std::string group;
    std::string groupFile;
    double zoom = 1;
    // An object of entity attributes, or null for none.
    orvane::Value state;

    // The distance in track pixels from the view's centre below which the camera stays put
    // when it focuses for the step.
    static unsigned getZoomMinDistance(const StoryStepTrack& step);

    void setup(const orvane::Value& config) override;
    // One selector: "g" for a group, else "f" for a group file, else "i".
    orvane::Value toJSON() const override;
    std::string identifier() const override;
    bool requiresFocus() const override;
    // "group", "file" or "id", the selector toJSON writes.
    std::string selectType() const;

protected:
    static orvane::Log& log();
};

} // namespace match3
