// A button that shows the current value of a set of choices through its option face; the chooser
// that its click opens belongs to the theme, which sets value and dispatches signalChanged.
#pragma once

#include "orvane/scene/controls/Button.h"
#include "orvane/utils/Value.h"
#include "runtime/signal/Signal.h"

#include <functional>
#include <memory>
#include <string>

namespace orvane {

class SelectOption;
class SelectSettings;

class Select : public Button {
public:
    using ValuesFn = std::function<Value()>;
    // An empty text hides the option's label.
    using FormatText = std::function<std::string(const Value&)>;
    // A null texture hides the option's icon.
    using FormatIcon = std::function<std::shared_ptr<rt::Texture>(const Value&)>;

    // Once, before any size or value is set.
    void addOption(const std::shared_ptr<SelectOption>& o);
    const std::shared_ptr<SelectOption>& option() const { return option_; }

    const Value& value() const { return value_; }
    // Hands the value to the option; no signal.
    void setValue(Value v);

    // The array, or the function's result of the moment.
    Value values() const;
    // A set value (not null, false, 0 or "") missing from the list is cleared.
    void setValues(Value list);
    void setValues(ValuesFn fn);

    const FormatText& formatText() const { return formatText_; }
    void setFormatText(FormatText f);
    const FormatIcon& formatIcon() const { return formatIcon_; }
    void setFormatIcon(FormatIcon f);

    void setW(double value) override;
    void setH(double value) override;

    // Dispatched by the chooser after a pick.
    rt::Signal<> signalChanged;
    std::shared_ptr<SelectSettings> settings;

    // setup's table: the base's entries and this widget's own fields.
    static const SetterTable<Select>& setters();

protected:
    bool setProperty(std::string_view name, const Value& value) override;

private:
    void clearMissingValue();

    std::shared_ptr<SelectOption> option_;
    Value value_;
    Value values_ = Value::array();
    ValuesFn valuesFn_;
    FormatText formatText_;
    FormatIcon formatIcon_;
};

} // namespace orvane
