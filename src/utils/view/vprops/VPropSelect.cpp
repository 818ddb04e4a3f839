#include "utils/view/vprops/VPropSelect.h"

#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/scene/controls/Select.h"
#include "orvane/scene/controls/SelectSettings.h"
#include "utils/model/props/Prop.h"

namespace utils {

std::shared_ptr<rt::DisplayObject> VPropSelect::createVControl() {
    auto made = theme->createSelect();
    // The choices open beside the field, not in a dialog over the editor. The select has its own
    // copy of the theme's record.
    if (made->settings)
        made->settings->isCallout = true;
    made->minClickDisabledTime = MIN_DISABLED_MS;
    // Disabled for as long as its callout is open.
    made->maxClickDisabledTime = 0;
    made->setFormatText([](const orvane::Value& v) { return valueText(v); });
    made->signalChanged.add([this] {
        if (auto s = select())
            choose(s->value());
    });
    return made;
}

std::shared_ptr<orvane::Select> VPropSelect::select() const {
    return std::dynamic_pointer_cast<orvane::Select>(vcontrol);
}

void VPropSelect::choose(const orvane::Value& entry) {
    if (!prop)
        return;
    prop->setData(entry);
    dispatchInput();
}

void VPropSelect::updateDisplay() {
    VProp::updateDisplay();
    if (!prop)
        return;
    auto s = select();
    orvane::Value list = prop->selectableValues();
    s->setValues(list.is_array() ? list : orvane::Value::array());
    s->setValue(prop->data());
}

} // namespace utils
