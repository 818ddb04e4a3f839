// The test skeleton "chest": a box whose lid opens on a hinge and lets a gem rise, with a ribbon
// mesh across its front. Animations "open", "end", "idle" and the looping "anim"; events
// "sound_click" and "click". Its pictures go into their own atlas under the prefix "chest/".
#pragma once
#include "runtime/display/BitmapData.h"
#include <string>

namespace assetgen {

class TestSkeleton {
public:
    struct Result {
        std::string json;
        rt::BitmapData atlasImage;
        std::string atlasXml;
    };
    TestSkeleton() = delete;
    static Result build(const std::string& atlasImagePath);
};

} // namespace assetgen
