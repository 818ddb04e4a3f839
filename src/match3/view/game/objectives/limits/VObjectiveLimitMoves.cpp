/*
 * Shows the remaining moves and follows the objective through a signal slot that setup connects
 * and cleanup disconnects. Cleanup reaches into the objective, so it has to run while the
 * objective still exists.
 */
#include "match3/view/game/objectives/limits/VObjectiveLimitMoves.h"

#include "match3/model/game/objectives/ObjectiveMoves.h"
#include "orvane/scene/text/Text.h"

#include <string>

namespace match3 {

void VObjectiveLimitMoves::setup(const VObjectiveData& data) {
    VObjectiveLimit::setup(data);
    addDisplay();
    addLabel();
    // Null for any other kind of objective; then no slot is connected and the label is left alone.
    objectiveMoves = dynamic_cast<ObjectiveMoves*>(objective);
    if (objectiveMoves)
        updated_ = objectiveMoves->signalUpdated.add([this] { update(); });
    update();
}

void VObjectiveLimitMoves::cleanup() {
    if (objectiveMoves && updated_)
        objectiveMoves->signalUpdated.remove(updated_);
    // A second cleanup finds no slot and removes nothing.
    updated_ = 0;
    VObjectiveLimit::cleanup();
}

void VObjectiveLimitMoves::update() {
    if (label && objectiveMoves)
        label->setText(std::to_string(objectiveMoves->moves) + " moves");
}

} // namespace match3
