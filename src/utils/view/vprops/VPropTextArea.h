// A multi-line text area, committed like a text field; it always takes a whole row.
#pragma once

#include "utils/view/vprops/VPropText.h"

namespace utils {

class VPropTextArea : public VPropText {
protected:
    friend class VProp;
    using VPropText::VPropText;
    std::shared_ptr<rt::DisplayObject> createVControl() override;
    bool alwaysNewLine() const override { return true; }
};

} // namespace utils
