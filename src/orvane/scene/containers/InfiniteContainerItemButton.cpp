/*
 * Turns an item into the button's label; without a provider, strings appear unquoted and other
 * values as their JSON dump.
 */
#include "orvane/scene/containers/InfiniteContainerItemButton.h"

namespace orvane {

void InfiniteContainerItemButton::setData(const Value& value) {
    if (labelProvider)
        setTextLabel(labelProvider(value));
    else
        setTextLabel(value.is_string() ? value.get<std::string>() : value.dump());
}

} // namespace orvane
