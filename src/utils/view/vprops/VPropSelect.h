// A choice list of the prop's allowed values (asked again at every refresh), the value chosen,
// whose choices open in a callout; choosing writes the entry into the prop, so it is parsed, and
// dispatches its input.
#pragma once

#include "utils/view/vprops/VProp.h"

namespace orvane {
class Select;
}

namespace utils {

class VPropSelect : public VProp {
public:
    static constexpr int MIN_DISABLED_MS = 50;

    std::shared_ptr<orvane::Select> select() const;
    void updateDisplay() override;
    // The chosen entry into the prop, then its signalInput.
    void choose(const orvane::Value& entry);

protected:
    friend class VProp;
    using VProp::VProp;
    std::shared_ptr<rt::DisplayObject> createVControl() override;
};

} // namespace utils
