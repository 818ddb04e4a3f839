// A sliding on/off switch: a strip holding two labels and a knob slides inside a masked window of
// the switch's size, showing labelOn and the knob on the right, or the knob on the left and labelOff.
#pragma once

#include "orvane/scene/Callback.h"
#include "orvane/scene/containers/Container.h"
#include "orvane/scene/display/TouchListener.h"

#include <memory>
#include <string>

namespace rt {
class Quad;
class Tween;
} // namespace rt

namespace orvane {

class Button;
class Text;

class ToggleSwitch : public Container {
public:
    ToggleSwitch();
    ~ToggleSwitch() override;

    void addBackground(const std::shared_ptr<rt::DisplayObject>& b);
    void addButton(const std::shared_ptr<Button>& b);
    void addLabelOn(const std::shared_ptr<Text>& t);
    void addLabelOff(const std::shared_ptr<Text>& t);

    // The labels must exist.
    std::string textOn() const;
    void setTextOn(std::string t);
    std::string textOff() const;
    void setTextOff(std::string t);

    bool selected() const { return selected_; }
    // Slides the strip over 0.1 s, on every assignment.
    void setSelected(bool v);
    bool enabled() const { return enabled_; }
    void setEnabled(bool v);
    // The desktop hand cursor over the switch follows enabled.
    bool useHandCursor() const { return handCursor_; }

    void setW(double value) override;
    void setH(double value) override;
    // setup's table: the container's entries, selected, enabled and the two texts.
    static const SetterTable<ToggleSwitch>& setters();

    const std::shared_ptr<rt::DisplayObject>& background() const { return background_; }
    const std::shared_ptr<Button>& button() const { return button_; }
    const std::shared_ptr<Text>& labelOn() const { return labelOn_; }
    const std::shared_ptr<Text>& labelOff() const { return labelOff_; }
    const std::shared_ptr<Container>& content() const { return content_; }
    // The last slide, or null.
    const std::shared_ptr<rt::Tween>& tween() const { return tween_; }
    void dispose() override;

    // Called after each tap that flipped the switch.
    Callback<void()> click;

protected:
    bool setProperty(std::string_view name, const Value& value) override;
    virtual void onClick();
    // The hand cursor while the pointer is over an enabled switch, else the automatic one.
    virtual void onAny();

private:
    double knobWidth() const;
    double stripX() const;

    std::shared_ptr<rt::DisplayObject> background_;
    std::shared_ptr<Button> button_;
    std::shared_ptr<Text> labelOn_;
    std::shared_ptr<Text> labelOff_;
    std::shared_ptr<Container> content_ = std::make_shared<Container>();
    std::shared_ptr<rt::Quad> mask_;
    std::shared_ptr<rt::Tween> tween_;
    TouchListener touch_;
    bool enabled_ = true;
    bool selected_ = false;
    bool handCursor_ = true;
};

} // namespace orvane
