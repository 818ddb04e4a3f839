// A toast: a label, optionally right of an icon, over a background that spans the toast's width and
// is as tall as the taller of the two with the vertical paddings. Setting the width lays it out.
#pragma once

#include "orvane/scene/containers/Container.h"
#include "orvane/scene/containers/Spacing.h"

#include <memory>

namespace orvane {

class Text;

class VMiniGameNotification : public Container {
public:
    void addBackground(const std::shared_ptr<rt::DisplayObject>& b);
    void addIcon(const std::shared_ptr<rt::DisplayObject>& i);
    void addLabel(const std::shared_ptr<Text>& l);

    void setW(double value) override;
    double h() const override;

    // The paddings and the gap between icon and label.
    Spacing spacing;
    std::shared_ptr<rt::DisplayObject> background;
    std::shared_ptr<rt::DisplayObject> icon;
    std::shared_ptr<Text> label;

private:
    void layoutParts();
};

} // namespace orvane
