// The combo pop-up as the text "COMBO x" and the count.
#pragma once

#include "match3/view/game/objectives/scores/combos/VCombo.h"

namespace orvane {
class Text;
}

namespace match3 {

class VComboText : public VCombo {
public:
    std::shared_ptr<orvane::Text> label;

    void addLabel(const std::shared_ptr<orvane::Text>& text);
    void setup(unsigned combos) override;
};

} // namespace match3
