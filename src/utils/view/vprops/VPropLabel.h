// The prop's text, read-only and left-aligned.
#pragma once

#include "utils/view/vprops/VProp.h"

namespace utils {

class VPropLabel : public VProp {
public:
    void updateDisplay() override;

protected:
    friend class VProp;
    using VProp::VProp;
    std::shared_ptr<rt::DisplayObject> createVControl() override;
};

} // namespace utils
