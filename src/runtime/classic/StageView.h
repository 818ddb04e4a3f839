// The classic stage shown in the GPU display list: an image over the whole window whose texture is
// redrawn from the classic stage with Cairo when its picture changed, drawn only while the stage
// has content. The window keeps it as the GPU stage's top child; it takes no touches itself.
#pragma once

#include "runtime/display/Image.h"

#include <memory>

namespace rt {
class Scene;
}

namespace rt::classic {

class Stage;

class StageView : public rt::Image {
public:
    explicit StageView(std::shared_ptr<Stage> stage);

    const std::shared_ptr<Stage>& classicStage() const { return stage_; }
    // Covers the scene's window: window pixels mapped into the GPU stage's points.
    void fit(const Scene& scene);
    // Redraws the texture when the classic stage changed; true when it did.
    bool refresh();

    void render(Painter& painter) override;

private:
    std::shared_ptr<Stage> stage_;
    int textureWidth_ = 0, textureHeight_ = 0;
};

} // namespace rt::classic
