// The multi-cell gem, shown as a crate drawn for a block of 2 x 2 cells: its back, one small view
// of its content gem per life left and its front; each hit hides the next small gem, and breaking
// rises and fades the crate before the other cells of the block are let go.
#pragma once

#include "pwk/view/game/gems/VGemPWK.h"

#include <map>
#include <string>
#include <vector>

namespace pwk {

class VGemCrate : public VGemPWK {
public:
    struct Position {
        double x, y;
    };
    static const std::map<std::string, std::vector<Position>>& POSITIONS();

    std::shared_ptr<rt::DisplayObjectContainer> sprite;
    std::shared_ptr<rt::Image> back;
    std::shared_ptr<rt::Image> front;
    std::vector<std::shared_ptr<VGem>> items;

    void snapToGrid() override;
    void updatePosition() override;
    std::shared_ptr<rt::Animatable> playSurvive() override;
    std::shared_ptr<rt::Animatable> playDie() override;
    std::shared_ptr<VGem> createObjectiveGhost() override;
    // The item the hit being counted hides; the first item while more lives are left than items
    // are shown, and the crate itself without items.
    rt::DisplayObject& objectiveFrom() override;

protected:
    std::shared_ptr<rt::DisplayObject> createDisplay() override;
    void addDisplay() override;
    void updateType() override;
};

} // namespace pwk
