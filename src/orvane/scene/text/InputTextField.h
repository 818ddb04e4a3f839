// An editable text on the GPU display: a Text at rest and, while focused, the strategy's native
// editor laid over exactly that spot, the GPU text hidden and taking the edited text back on every
// change. A placeholder shows while the text is empty.
#pragma once

#include "orvane/scene/containers/Container.h"
#include "orvane/scene/display/TouchListener.h"
#include "runtime/display/KeyboardEvent.h"
#include "runtime/signal/Signal.h"
#include "runtime/text/TextFormat.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace rt::classic {
class DisplayObject;
class Stage;
} // namespace rt::classic

namespace orvane {

class Text;
class TextFieldRenderer;
class TextSettings;

class InputTextField : public Container {
public:
    using RendererFactory = std::function<std::unique_ptr<TextFieldRenderer>()>;

    // The strategy each new field makes; fields that exist keep theirs.
    static RendererFactory RENDERER_CLASS;

    InputTextField(const std::shared_ptr<TextSettings>& settings, bool multiline = false, bool embedFonts = false);
    ~InputTextField() override;

    // The editor's text.
    std::string text() const;
    // No signal.
    void setText(std::string value);
    const std::string& placeHolder() const { return placeHolder_; }
    void setPlaceHolder(std::string value);

    TextFieldRenderer& textFieldRenderer() { return *renderer_; }
    bool hasFocus() const { return hasFocus_; }
    void focus();
    void blur();

    void setW(double value) override;
    void setH(double value) override;

    // setup's table: the container's entries, text and placeHolder.
    static const SetterTable<InputTextField>& setters();

    const std::shared_ptr<Text>& textField() const { return textField_; }
    const std::shared_ptr<Text>& textFieldPlaceholder() const { return placeholder_; }
    // The native overlay: the classic stage, when one exists.
    static rt::classic::Stage* overlay();
    void dispose() override;

    rt::Signal<> signalFocus;
    rt::Signal<> signalBlur;
    rt::Signal<> signalChange;
    rt::Signal<> signalKeyUp;
    // The last key release in the editor (13 is Enter).
    std::optional<rt::KeyboardEvent> keyEvent;

protected:
    bool setProperty(std::string_view name, const Value& value) override;

private:
    void updatePlaceholder();
    void updateViewport();
    void onTap();
    void disconnect();

    std::shared_ptr<TextSettings> settings_;
    std::shared_ptr<Text> placeholder_;
    std::shared_ptr<Text> textField_;
    rt::TextFormat textFormat_;
    std::unique_ptr<TextFieldRenderer> renderer_;
    TouchListener touch_;
    std::string placeHolder_;
    bool hasFocus_ = false;
    rt::SlotId changeSlot_ = 0;
    rt::SlotId keyUpSlot_ = 0;
    rt::SlotId focusOutSlot_ = 0;
    std::weak_ptr<rt::classic::DisplayObject> resizeStage_;
    rt::ListenerId resizeId_ = 0;
};

} // namespace orvane
