// A progress control that fills a radial image clockwise over a full turn or an arc of one.
#pragma once

#include "orvane/scene/controls/Progress.h"

#include <memory>
#include <numbers>

namespace rt {
class Texture;
}

namespace orvane {

class RadialImage;

class ProgressCircle : public Progress {
public:
    static constexpr double PIx2 = 2 * std::numbers::pi;

    // Before any size or fraction is set; reads angleStart once.
    void addCircle(const std::shared_ptr<rt::Texture>& texture);
    void update() override;

    const std::shared_ptr<RadialImage>& circle() const { return circle_; }

    // Radians; straight up by default.
    double angleStart = -std::numbers::pi / 2;
    // The arc that a full fraction fills.
    double angleSpan = PIx2;

    // setup's table: the base's entries and this widget's own fields.
    static const SetterTable<ProgressCircle>& setters();

protected:
    bool setProperty(std::string_view name, const Value& value) override;
    void updateWidth() override;
    void updateHeight() override;

    std::shared_ptr<RadialImage> circle_;
};

} // namespace orvane
