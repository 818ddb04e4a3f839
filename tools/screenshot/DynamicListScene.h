// The screenshot scene of the toolkit's variable-height list and suggestions: a guild chat of
// mixed rows anchored at the bottom, above an input whose suggestion list is open.
#pragma once

#include <memory>

namespace rt {
class DisplayObjectContainer;
}

namespace screenshot {

class SceneAssets;

class DynamicListScene {
public:
    static constexpr double kWidth = 540;
    static constexpr double kHeight = 944;

    DynamicListScene() = delete;

    // Registers the label font with the current scene when it has none of that name. The
    // suggestions open once the loop has run its queue.
    static std::shared_ptr<rt::DisplayObjectContainer> build(const SceneAssets& assets);
};

} // namespace screenshot
