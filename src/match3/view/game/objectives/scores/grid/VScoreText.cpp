/*
 * Writes the points into a text that is also the display the base animates, so addLabel has to
 * precede setup.
 */
#include "match3/view/game/objectives/scores/grid/VScoreText.h"

#include "orvane/scene/text/Text.h"

#include <string>

namespace match3 {

void VScoreText::addLabel(const std::shared_ptr<orvane::Text>& text) {
    label = text;
    display = text;
}

void VScoreText::setup(Objective& objective, Cell& cell) {
    // The base goes first because it sets the score printed below.
    VScore::setup(objective, cell);
    if (label)
        label->setText(std::to_string(score));
}

} // namespace match3
