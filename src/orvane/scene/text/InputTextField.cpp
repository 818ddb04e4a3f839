#include "orvane/scene/text/InputTextField.h"

#include "orvane/scene/text/Text.h"
#include "orvane/scene/text/TextSettings.h"
#include "orvane/scene/text/renderers/TextFieldRenderer.h"
#include "runtime/classic/Stage.h"
#include "runtime/display/Event.h"
#include "runtime/display/Scene.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/native/NativeTextInput.h"

#include <cmath>
#include <exception>
#include <stdexcept>

namespace orvane {

InputTextField::RendererFactory InputTextField::RENDERER_CLASS = [] { return std::make_unique<TextFieldRenderer>(); };

InputTextField::InputTextField(const std::shared_ptr<TextSettings>& settings, bool multiline, bool embedFonts)
    : settings_(settings) {
    if (!settings)
        throw std::logic_error("InputTextField: the text settings must be given");
    const int boxW = settings->width, boxH = settings->height;
    placeholder_ = std::make_shared<Text>(boxW, boxH);
    placeholder_->setSettings(settings);
    placeholder_->setVisible(false);
    placeholder_->setAlpha(0.6);
    addChild(placeholder_);
    textField_ = std::make_shared<Text>(boxW, boxH);
    textField_->setSettings(settings);
    addChild(textField_);

    textFormat_ = rt::TextFormat(settings->font(), settings->size(), settings->color(), settings->bold(),
                                 settings->horizontalAlign());

    renderer_ = RENDERER_CLASS ? RENDERER_CLASS() : std::make_unique<TextFieldRenderer>();
    auto editor = renderer_->create(textFormat_, multiline);
    renderer_->setEmbedFonts(embedFonts);
    renderer_->width = static_cast<std::uint32_t>(std::max(0, boxW));
    renderer_->height = static_cast<std::uint32_t>(std::max(0, boxH));
    editor->setText("");
    changeSlot_ = editor->onChange.add([this] {
        textField_->setText(renderer_->instance->text());
        updatePlaceholder();
        signalChange.dispatch();
    });
    keyUpSlot_ = editor->onKeyUp.add([this](const rt::KeyboardEvent& e) {
        keyEvent = e;
        signalKeyUp.dispatch();
    });
    focusOutSlot_ = editor->onFocusOut.add([this] { blur(); });

    touch_.click = [this] { onTap(); };
    addEventListener(rt::Event::ADDED, [this](rt::Event&) {
        if (touch_.target())
            return;
        if (auto self = weak_from_this().lock())
            touch_.listen(self);
    });
    setText("");
    const rt::Rectangle bounds = getBounds(this);
    resize(bounds.width, bounds.height);
}

InputTextField::~InputTextField() {
    disconnect();
}

void InputTextField::disconnect() {
    if (auto stage = resizeStage_.lock())
        stage->removeEventListener(resizeId_);
    resizeStage_.reset();
    resizeId_ = 0;
    if (!renderer_ || !renderer_->instance)
        return;
    auto& editor = *renderer_->instance;
    editor.onChange.remove(changeSlot_);
    editor.onKeyUp.remove(keyUpSlot_);
    editor.onFocusOut.remove(focusOutSlot_);
    renderer_->remove();
}

rt::classic::Stage* InputTextField::overlay() {
    return rt::classic::Stage::current();
}

std::string InputTextField::text() const {
    return renderer_->instance->text();
}

void InputTextField::setText(std::string value) {
    textField_->setText(value);
    renderer_->instance->setText(value);
    updatePlaceholder();
}

void InputTextField::setPlaceHolder(std::string value) {
    placeHolder_ = std::move(value);
    placeholder_->setText(placeHolder_);
    updatePlaceholder();
}

void InputTextField::updatePlaceholder() {
    placeholder_->setVisible(!placeHolder_.empty() && text().empty());
}

void InputTextField::onTap() {
    if (auto* e = touch_.event())
        e->stopImmediatePropagation();
    if (!hasFocus_)
        focus();
}

void InputTextField::updateViewport() {
    rt::Scene* scene = rt::Scene::current();
    const double scale = scene ? scene->contentScaleFactor() : 1;
    const double offsetX = scene ? scene->viewPort().x : 0;
    const double offsetY = scene ? scene->viewPort().y : 0;
    const auto toPixels = [&](double x, double y) {
        const rt::Point g = localToGlobal(rt::Point{x, y});
        return rt::Point{offsetX + g.x * scale, offsetY + g.y * scale};
    };
    const rt::Point topLeft = toPixels(textField_->x(), textField_->y());
    const rt::Point bottomRight =
        toPixels(textField_->x() + textField_->width(), textField_->y() + textField_->height());
    const double x0 = std::round(topLeft.x), y0 = std::round(topLeft.y);
    const auto whole = [](double v) { return static_cast<std::uint32_t>(std::max(0.0, v)); };
    renderer_->viewport(whole(x0), whole(y0), whole(bottomRight.x - x0), whole(bottomRight.y - y0));
}

void InputTextField::focus() {
    hasFocus_ = true;
    updatePlaceholder();
    updateViewport();
    if (!renderer_->isAdded()) {
        if (auto* stage = overlay()) {
            renderer_->add(*stage);
            resizeStage_ = std::static_pointer_cast<rt::classic::DisplayObject>(stage->shared_from_this());
            resizeId_ = stage->addEventListener(rt::Event::RESIZE, [this](rt::Event&) {
                try {
                    updateViewport();
                } catch (const std::exception&) {
                    // The editor keeps its last place.
                }
            });
        }
    }
    renderer_->focus();
    textField_->setVisible(false);
    signalFocus.dispatch();
}

void InputTextField::blur() {
    hasFocus_ = false;
    updatePlaceholder();
    textField_->setVisible(true);
    if (renderer_->isAdded()) {
        if (auto stage = resizeStage_.lock())
            stage->removeEventListener(resizeId_);
        resizeStage_.reset();
        resizeId_ = 0;
        renderer_->remove();
    }
    signalBlur.dispatch();
}

void InputTextField::setW(double value) {
    Container::setW(value);
    placeholder_->setWidth(w());
    textField_->setWidth(w());
    renderer_->width = static_cast<std::uint32_t>(std::max(0.0, w()));
    if (renderer_->isAdded())
        updateViewport();
}

void InputTextField::setH(double value) {
    Container::setH(value);
    placeholder_->setHeight(h());
    textField_->setHeight(h());
    renderer_->height = static_cast<std::uint32_t>(std::max(0.0, h()));
    if (renderer_->isAdded())
        updateViewport();
}

void InputTextField::dispose() {
    touch_.dispose();
    disconnect();
    Container::dispose();
}

const SetterTable<InputTextField>& InputTextField::setters() {
    static const SetterTable<InputTextField> table = [] {
        SetterTable<InputTextField> t(Container::setters());
        t.writer("text", &InputTextField::setText).writer("placeHolder", &InputTextField::setPlaceHolder);
        return t;
    }();
    return table;
}

bool InputTextField::setProperty(std::string_view name, const Value& value) {
    return setters().apply(*this, name, value);
}

} // namespace orvane
