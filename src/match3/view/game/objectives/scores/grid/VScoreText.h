// The score pop-up as a text of the points.
#pragma once

#include "match3/view/game/objectives/scores/grid/VScore.h"

namespace orvane {
class Text;
}

namespace match3 {

class VScoreText : public VScore {
public:
    std::shared_ptr<orvane::Text> label;

    void addLabel(const std::shared_ptr<orvane::Text>& text);
    void setup(Objective& objective, Cell& cell) override;
};

} // namespace match3
