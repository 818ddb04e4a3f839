/*
 * Keeps the inner field between the vertical paddings: after Input takes the new height, 100 with
 * 10 above and below leaves 80.
 */
#include "orvane/scene/text/TextArea.h"

#include "orvane/scene/text/InputSettings.h"
#include "orvane/scene/text/InputTextField.h"

namespace orvane {

TextArea::TextArea(std::shared_ptr<InputSettings> settings) : Input(std::move(settings), true) {}

void TextArea::setH(double value) {
    Input::setH(value);
    inputText_->setY(settings_->paddingT);
    inputText_->setH(h() - settings_->paddingB - settings_->paddingT);
}

} // namespace orvane
