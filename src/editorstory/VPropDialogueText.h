// The panel view of a dialogue line: a one-line text field whose Enter asks for the next line.
#pragma once

#include "utils/view/vprops/VPropText.h"

namespace editorstory {

class VPropDialogueText : public utils::VPropText {
public:
    static constexpr unsigned KEY_ENTER = 13;

    // The field gets the keyboard focus.
    void focus();

protected:
    friend class utils::VProp;
    using VPropText::VPropText;
    std::shared_ptr<rt::DisplayObject> createVControl() override;

private:
    void onKeyUp();
};

} // namespace editorstory
