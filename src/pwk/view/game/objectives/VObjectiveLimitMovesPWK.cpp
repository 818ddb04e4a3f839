#include "pwk/view/game/objectives/VObjectiveLimitMovesPWK.h"

#include "match3/model/game/objectives/ObjectiveMoves.h"
#include "orvane/scene/text/Text.h"

#include <cmath>
#include <string>

namespace pwk {

void VObjectiveLimitMovesPWK::addLabel() {
    VObjectiveLimitMoves::addLabel();
    label->setPivotX(std::floor(orvane::Container::getWidth(*label) / 2));
    label->setPivotY(std::floor(orvane::Container::getHeight(*label) / 2));
}

void VObjectiveLimitMovesPWK::update() {
    if (label && objectiveMoves)
        label->setText(std::to_string(objectiveMoves->moves));
}

} // namespace pwk
