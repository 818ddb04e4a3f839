// The multi-line input box.
#pragma once

#include "orvane/scene/text/Input.h"

namespace orvane {

class TextArea : public Input {
public:
    explicit TextArea(std::shared_ptr<InputSettings> settings);

    void setH(double value) override;
};

} // namespace orvane
