/*
 * Holds props in order and by name and passes their signals on as the group's own; addProp keeps
 * both slot ids so that the destructor can detach the lambdas, which capture the group.
 */
#include "utils/model/props/Properties.h"

#include <algorithm>

namespace utils {

using orvane::Value;

Properties::~Properties() {
    for (const Subscription& s : subscriptions_) {
        if (auto prop = s.prop.lock()) {
            prop->signalSet.remove(s.set);
            prop->signalInput.remove(s.input);
            // A prop since added to another group points there, and that link must survive this
            // group's end.
            if (prop->properties == this)
                prop->properties = nullptr;
        }
    }
}

void Properties::addProp(const std::shared_ptr<Prop>& prop) {
    prop->properties = this;
    props.push_back(prop);
    index_[prop->name] = prop;
    rt::SlotId set = prop->signalSet.add([this]() { signalSet.dispatch(); });
    rt::SlotId input = prop->signalInput.add([this]() { signalInput.dispatch(); });
    subscriptions_.push_back({prop, set, input});
}

std::shared_ptr<Prop> Properties::getProp(const std::string& name_) const {
    auto it = index_.find(name_);
    return it == index_.end() ? nullptr : it->second;
}

Value Properties::getData(const std::optional<std::vector<std::string>>& names) const {
    Value result = Value::object();
    for (const auto& prop : props) {
        // An empty list of names matches nothing and gives an empty object; only nullopt selects
        // every prop.
        if (names && std::find(names->begin(), names->end(), prop->name) == names->end())
            continue;
        result[prop->name] = prop->data();
    }
    return result;
}

} // namespace utils
