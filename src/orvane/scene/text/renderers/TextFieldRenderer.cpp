/*
 * Creates a native text editor, styles it from a text format, lays it over a field and gives it
 * the focus after a delay. create must come first, since viewport and add do nothing without an
 * instance; width and height must be set for the font to follow the field's scale. Focus runs
 * through one timer, which a new focus call, remove and the destructor cancel.
 */
#include "orvane/scene/text/renderers/TextFieldRenderer.h"

#include "runtime/classic/DisplayObjectContainer.h"
#include "runtime/native/DesktopTextInput.h"
#include "runtime/native/TextInputView.h"
#include "runtime/text/TextFormat.h"

#include <algorithm>
#include <cmath>

namespace orvane {

TextFieldRenderer::EditorFactory TextFieldRenderer::editorFactory = [](bool multiline) {
    return std::make_shared<rt::DesktopTextInput>(multiline);
};

TextFieldRenderer::~TextFieldRenderer() {
    // The pending timer captures this, so it has to be cleared before the object goes.
    cancelFocus();
    remove();
}

std::shared_ptr<rt::NativeTextInput> TextFieldRenderer::create(const rt::TextFormat& format, bool multiline) {
    instance = editorFactory ? editorFactory(multiline) : std::make_shared<rt::DesktopTextInput>(multiline);
    instance->setEditable(true);
    instance->setColor(format.color());
    instance->setFontFamily(format.font());
    // A size of 0 or less becomes 0, as converting a negative double to an unsigned type is
    // undefined.
    fontSize = format.size() > 0 ? static_cast<std::uint32_t>(format.size()) : 0;
    instance->setFontSize(fontSize);
    instance->setFontWeight(format.bold() ? "bold" : "normal");
    instance->setTextAlign(format.horizontalAlign());
    instance->setKeyboardType("default");
    instance->setClearButtonMode("never");
    return instance;
}

void TextFieldRenderer::viewport(std::uint32_t x, std::uint32_t y, std::uint32_t w, std::uint32_t h) {
    if (!instance)
        return;
    if (width > 0 && height > 0) {
        // The smaller ratio keeps the text within both dimensions: a 200 x 40 field shown at 300 x
        // 80 has the scale 1.5, so a font of 20 becomes 30.
        const double scale = std::min(static_cast<double>(w) / width, static_cast<double>(h) / height);
        instance->setFontSize(std::trunc(scale * fontSize));
    }
    instance->setViewPort(static_cast<int>(x), static_cast<int>(y) - 4, w, h);
}

void TextFieldRenderer::focus() {
    cancelFocus();
    // Held weakly so that a waiting timer does not keep a replaced editor alive; if it has gone by
    // then, nothing is focused.
    std::weak_ptr<rt::NativeTextInput> weak = instance;
    focusTimer_ = rt::Loop::current().setTimeout(100, [this, weak] {
        focusTimer_ = 0;
        auto editor = weak.lock();
        if (!editor)
            return;
        editor->assignFocus();
        editor->selectRange(editor->length(), editor->length());
    });
}

void TextFieldRenderer::cancelFocus() {
    if (focusTimer_ != 0)
        rt::Loop::current().clearTimer(focusTimer_);
    focusTimer_ = 0;
}

void TextFieldRenderer::add(rt::classic::DisplayObjectContainer& parent) {
    if (!instance)
        return;
    if (!view_)
        view_ = std::make_shared<rt::TextInputView>(instance);
    parent.addChild(view_);
}

void TextFieldRenderer::remove() {
    cancelFocus();
    if (!view_)
        return;
    if (instance)
        instance->dropFocus();
    if (auto* p = view_->parent())
        p->removeChild(*view_);
}

bool TextFieldRenderer::isAdded() const {
    return view_ && view_->stage() != nullptr;
}

std::uint32_t TextFieldRenderer::maxChars() const {
    return instance ? instance->maxChars() : 0;
}

void TextFieldRenderer::setMaxChars(std::uint32_t n) {
    if (instance)
        instance->setMaxChars(n);
}

} // namespace orvane
