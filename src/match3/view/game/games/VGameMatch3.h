// The match-3 game screen: the plain screen plus the hint that shows how to make the hinted move,
// the swapped gems nudging toward each other or the tapped gem pulsing, repeated with a pause of
// a second until the hint ends. It also keeps the pools of the plain power gems' bar animations.
#pragma once

#include "match3/view/game/games/VGame.h"

namespace rt {
class Timeline;
}

namespace match3 {

class VGameMatch3 : public VGame {
public:
    using VGame::VGame;
    ~VGameMatch3() override;

    // The running hint, repeating forever, or none.
    std::shared_ptr<rt::Timeline> hightlightTween;

    void playHighlightedMove(const Move& move) override;
    void hideHighlightedMove(const Move& move) override;
    void dispose() override;

protected:
    // The screen's pools and the bar animations of the plain power gems.
    void registerAnimations() override;

private:
    // Stops the running hint and puts its gem views back on their cells.
    void stopHint();
    std::function<void()> settleHint_;
};

} // namespace match3
