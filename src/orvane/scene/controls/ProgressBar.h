// A progress control that reveals its bar from the left through a mask whose width follows the
// fraction; the bar shows unmasked at 1 and not at all at 0.
#pragma once

#include "orvane/scene/controls/Progress.h"

#include <memory>

namespace rt {
class DisplayObjectContainer;
class Quad;
} // namespace rt

namespace orvane {

class ProgressBar : public Progress {
public:
    ProgressBar();

    void addBar(const std::shared_ptr<rt::DisplayObject>& d);
    void update() override;

    const std::shared_ptr<rt::DisplayObject>& bar() const { return bar_; }
    const std::shared_ptr<rt::DisplayObjectContainer>& clipSprite() const { return clipSprite_; }
    const std::shared_ptr<rt::Quad>& barMask() const { return mask_; }

    // Its margins inset the bar and the mask.
    Spacing spacingBar;

    // setup's table: the base's entries and this widget's own fields.
    static const SetterTable<ProgressBar>& setters();

protected:
    bool setProperty(std::string_view name, const Value& value) override;
    void updateWidth() override;
    void updateHeight() override;

    std::shared_ptr<rt::DisplayObject> bar_;
    std::shared_ptr<rt::DisplayObjectContainer> clipSprite_;
    std::shared_ptr<rt::Quad> mask_;
};

} // namespace orvane
