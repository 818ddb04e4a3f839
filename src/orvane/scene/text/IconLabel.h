// A row of an icon and a text label that sizes itself to its content or fills a fixed box, aligns
// the pair left, centre or right, puts the icon before or after the text and centres both
// vertically. Placement is redone lazily, before drawing or measuring.
#pragma once

#include "orvane/scene/containers/Container.h"
#include "orvane/scene/text/Text.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace orvane {

class Image;

class IconLabel : public Container {
public:
    IconLabel() = default;

    void addLabel(const std::shared_ptr<Text>& l);
    void addIcon(const std::shared_ptr<rt::DisplayObject>& i);
    const std::shared_ptr<Text>& label() const { return label_; }
    const std::shared_ptr<rt::DisplayObject>& icon() const { return icon_; }
    // The icon when it is an Image.
    std::shared_ptr<Image> iconImage() const;

    // None without a label.
    std::optional<std::string> text() const;
    void setText(std::string value);
    // The right end of the laid-out text in this row's coordinates; 0 without a label.
    double textRight() const;

    const std::string& horizontalAlign() const { return horizontalAlign_; }
    void setHorizontalAlign(std::string align);
    // Only "left" and "right"; other values are ignored.
    const std::string& iconAlign() const { return iconAlign_; }
    void setIconAlign(const std::string& align);

    double w() const override;
    void setW(double value) override;
    double h() const override;
    void setH(double value) override;

    std::int32_t gap = 0;

    // Runs the placement now when one was requested.
    void reposition() const;
    bool requiresReposition() const { return requiresReposition_; }

    std::shared_ptr<rt::Tween> tweenNumber(double from, double to, double time, Text::NumberFormat format = nullptr,
                                           const TweenUtils::TweenOptions& options = {}, double intervalS = 0.02);
    std::shared_ptr<rt::Tween> tweenInt(int from, int to, double time, Text::NumberFormat format = nullptr,
                                        const TweenUtils::TweenOptions& options = {}, double intervalS = 0.02);

    void render(rt::Painter& painter) override;

    // setup's table: the container's entries and this widget's own fields.
    static const SetterTable<IconLabel>& setters();

protected:
    bool setProperty(std::string_view name, const Value& value) override;
    rt::Rectangle contentBounds(const rt::Matrix& toTarget) const override;

private:
    std::shared_ptr<rt::Tween> count(double from, double to, double time, bool whole, Text::NumberFormat format,
                                     const TweenUtils::TweenOptions& options, double intervalS);
    double naturalWidth() const;
    double naturalHeight() const;

    std::shared_ptr<rt::DisplayObject> icon_;
    std::shared_ptr<Text> label_;
    bool fixedWidth_ = false;
    bool fixedHeight_ = false;
    std::string horizontalAlign_ = "left";
    std::string iconAlign_ = "left";
    mutable bool requiresReposition_ = true;
};

} // namespace orvane
