/*
 * Listens for key releases on the inherited text field and passes Enter on to the line's
 * signalEnter, leaving other keys alone.
 */
#include "editorstory/VPropDialogueText.h"

#include "editorstory/PropDialogueText.h"
#include "orvane/scene/text/Input.h"
#include "orvane/scene/text/InputTextField.h"

namespace editorstory {

std::shared_ptr<rt::DisplayObject> VPropDialogueText::createVControl() {
    auto control = VPropText::createVControl();
    if (const auto field = input())
        field->signalKeyUp().add([this] { onKeyUp(); });
    return control;
}

void VPropDialogueText::onKeyUp() {
    const auto field = input();
    if (!field || !field->inputText())
        return;
    // The handler gets no argument, so the key is read from the field's stored event, which may be
    // null.
    const auto& event = field->inputText()->keyEvent;
    if (!event || event->keyCode() != KEY_ENTER)
        return;
    if (auto* line = dynamic_cast<PropDialogueText*>(prop.get()))
        line->signalEnter.dispatch();
}

void VPropDialogueText::focus() {
    if (const auto field = input())
        field->focus();
}

} // namespace editorstory
