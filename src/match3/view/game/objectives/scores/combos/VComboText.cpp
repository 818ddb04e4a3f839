/*
 * One text is both the label that takes the count and the display that play animates, so addLabel
 * has to come before setup.
 */
#include "match3/view/game/objectives/scores/combos/VComboText.h"

#include "orvane/scene/text/Text.h"

#include <string>

namespace match3 {

void VComboText::addLabel(const std::shared_ptr<orvane::Text>& text) {
    label = text;
    display = text;
}

void VComboText::setup(unsigned combos) {
    if (label)
        label->setText("COMBO x" + std::to_string(combos));
}

} // namespace match3
