#include "orvane/scene/text/Input.h"

#include "orvane/scene/containers/Spacing.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/text/InputSettings.h"
#include "orvane/scene/text/InputTextField.h"
#include "orvane/scene/text/TextSettings.h"
#include "orvane/scene/text/renderers/TextFieldRenderer.h"
#include "runtime/display/Event.h"
#include "runtime/display/TouchEvent.h"

#include <stdexcept>

namespace orvane {

Input::Input(std::shared_ptr<InputSettings> settings, bool multiline) : settings_(std::move(settings)) {
    if (!settings_ || !settings_->textSettings)
        throw std::logic_error("Input: the settings and their text settings must be given");
    settings_->textSettings->setVerticalAlign("top");
    inputText_ = createTextField(multiline);
    addChild(inputText_);
    inputText_->signalFocus.add([this] { update(); });
    inputText_->signalChange.add([this] { update(); });
    touch_.click = [this] {
        if (auto* e = touch_.event())
            e->stopImmediatePropagation();
        if (!inputText_->hasFocus())
            inputText_->focus();
    };
    addEventListener(rt::Event::ADDED, [this](rt::Event&) {
        if (touch_.target())
            return;
        if (auto self = weak_from_this().lock())
            touch_.listen(self);
    });
}

Input::~Input() = default;

void Input::setSettings(std::shared_ptr<InputSettings> settings) {
    if (!settings || !settings->textSettings)
        throw std::logic_error("Input.settings: the settings and their text settings must be given");
    settings_ = std::move(settings);
    setW(w());
    setH(h());
}

std::shared_ptr<InputTextField> Input::createTextField(bool multiline) {
    return std::make_shared<InputTextField>(settings_->textSettings, multiline, settings_->textFontEmbedded);
}

void Input::addBackground(const std::shared_ptr<rt::DisplayObject>& b) {
    replaceBackground(background_, b);
}

void Input::addCancel(const std::shared_ptr<Button>& c) {
    if (!c)
        return;
    cancel_ = c;
    c->setVisible(false);
    c->click = [this] { clear(); };
    addChild(c);
}

std::string Input::text() const {
    return inputText_->text();
}

void Input::setText(std::string value) {
    inputText_->setText(std::move(value));
    update();
}

const std::string& Input::placeHolder() const {
    return inputText_->placeHolder();
}

void Input::setPlaceHolder(std::string value) {
    inputText_->setPlaceHolder(std::move(value));
}

std::int32_t Input::maxChars() const {
    return static_cast<std::int32_t>(inputText_->textFieldRenderer().maxChars());
}

void Input::setMaxChars(std::int32_t n) {
    inputText_->textFieldRenderer().setMaxChars(static_cast<std::uint32_t>(std::max(0, n)));
}

void Input::focus() {
    inputText_->focus();
}

void Input::blur() {
    inputText_->blur();
}

void Input::clear() {
    setText("");
    inputText_->focus();
    inputText_->signalChange.dispatch();
    signalClear.dispatch();
}

void Input::update() {
    if (cancel_)
        cancel_->setVisible(!text().empty());
}

void Input::setW(double value) {
    Container::setW(value);
    if (background_)
        Container::setWidth(*background_, w());
    inputText_->setX(settings_->paddingL);
    if (cancel_) {
        cancel_->setX(w() - cancel_->w() - settings_->paddingR);
        inputText_->setW(cancel_->x() - settings_->paddingL - settings_->gap);
    } else {
        inputText_->setW(w() - settings_->paddingL - settings_->paddingR);
    }
}

void Input::setH(double value) {
    Container::setH(value);
    if (background_)
        Container::setHeight(*background_, h());
    const auto& ts = *settings_->textSettings;
    const double line = ts.height != 0 ? static_cast<std::uint32_t>(ts.height) : static_cast<std::uint32_t>(ts.size());
    inputText_->setY(Spacing::integerHalf(h() - line));
    inputText_->setH(h() - inputText_->y());
    if (!cancel_)
        return;
    if (settings_->cancelCentered) {
        cancel_->setY(Spacing::integerHalf(h() - cancel_->h()));
    } else {
        cancel_->setY(settings_->paddingT);
        cancel_->setScale((h() - settings_->paddingB - settings_->paddingT) / cancel_->h());
    }
}

rt::Signal<>& Input::signalFocus() {
    return inputText_->signalFocus;
}

rt::Signal<>& Input::signalBlur() {
    return inputText_->signalBlur;
}

rt::Signal<>& Input::signalChange() {
    return inputText_->signalChange;
}

rt::Signal<>& Input::signalKeyUp() {
    return inputText_->signalKeyUp;
}

void Input::dispose() {
    touch_.dispose();
    Container::dispose();
}

const SetterTable<Input>& Input::setters() {
    static const SetterTable<Input> table = [] {
        SetterTable<Input> t(Container::setters());
        t.add("settings", [](Input& i, const Value& v) { i.setSettings(recordWithFields(i.settings(), v)); })
            .writer("text", &Input::setText)
            .writer("placeHolder", &Input::setPlaceHolder)
            .writer("maxChars", &Input::setMaxChars);
        return t;
    }();
    return table;
}

bool Input::setProperty(std::string_view name, const Value& value) {
    return setters().apply(*this, name, value);
}

} // namespace orvane
