// The face of one select value: the select's own face and a row of its chooser's list. Its icon
// and label come from the select's formatters.
#pragma once

#include "orvane/scene/containers/InfiniteContainerItemButton.h"

#include <memory>

namespace orvane {

class Select;
class Spacing;

class SelectOption : public InfiniteContainerItemButton {
public:
    // The select must outlive the option and have its settings set.
    explicit SelectOption(Select& select);

    void setData(const Value& value) override;

    Select* select;
    // The select's option spacing record itself.
    std::shared_ptr<Spacing> spacing;
};

} // namespace orvane
