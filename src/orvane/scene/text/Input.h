// The single-line input box: a background, an input field in the inner box, an optional clear
// button shown while there is text, and the field's signals.
#pragma once

#include "orvane/scene/containers/Container.h"
#include "orvane/scene/display/TouchListener.h"
#include "runtime/signal/Signal.h"

#include <cstdint>
#include <memory>
#include <string>

namespace orvane {

class Button;
class InputSettings;
class InputTextField;

class Input : public Container {
public:
    // Sets the record's text settings to top vertical alignment (the record itself changes).
    explicit Input(std::shared_ptr<InputSettings> settings) : Input(std::move(settings), false) {}
    ~Input() override;

    void addBackground(const std::shared_ptr<rt::DisplayObject>& b);
    // Hidden while the text is empty; a tap clears the field.
    void addCancel(const std::shared_ptr<Button>& c);

    std::string text() const;
    void setText(std::string value);
    const std::string& placeHolder() const;
    void setPlaceHolder(std::string value);
    std::int32_t maxChars() const;
    void setMaxChars(std::int32_t n);

    void focus();
    void blur();
    // Empties and focuses the field, then signals change and clear.
    void clear();
    virtual void update();

    void setW(double value) override;
    void setH(double value) override;

    const std::shared_ptr<InputSettings>& settings() const { return settings_; }
    // The box is laid out again with the record's paddings and gap; the text keeps the text
    // settings it was made with. Throws std::logic_error without a record or its text settings.
    void setSettings(std::shared_ptr<InputSettings> settings);
    const std::shared_ptr<rt::DisplayObject>& background() const { return background_; }
    const std::shared_ptr<InputTextField>& inputText() const { return inputText_; }
    const std::shared_ptr<Button>& cancel() const { return cancel_; }
    rt::Signal<>& signalFocus();
    rt::Signal<>& signalBlur();
    rt::Signal<>& signalChange();
    rt::Signal<>& signalKeyUp();
    void dispose() override;

    rt::Signal<> signalClear;

    // setup's table: the container's entries and this widget's own fields.
    static const SetterTable<Input>& setters();

protected:
    bool setProperty(std::string_view name, const Value& value) override;
    // A subclass chooses its kind of field here, since construction cannot call its override.
    Input(std::shared_ptr<InputSettings> settings, bool multiline);
    // Called once by the constructor.
    std::shared_ptr<InputTextField> createTextField(bool multiline);

    std::shared_ptr<InputSettings> settings_;
    std::shared_ptr<rt::DisplayObject> background_;
    std::shared_ptr<InputTextField> inputText_;
    std::shared_ptr<Button> cancel_;
    TouchListener touch_;
};

} // namespace orvane
