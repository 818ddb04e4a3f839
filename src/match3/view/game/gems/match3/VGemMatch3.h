// The gem view of the match-3 rules: the plain gem view plus the animations of a player's move
// (the accepted and the rejected swap, the swap and tap hints) and two hooks for combinations,
// which play nothing here. Skins of the match-3 rules derive from it.
#pragma once

#include "match3/view/game/gems/VGem.h"

namespace rt {
class Timeline;
}

namespace match3 {

class Cell;

class VGemMatch3 : public VGem {
public:
    virtual std::shared_ptr<rt::Animatable> playCombineAcceptedWith(Gem& other);
    virtual std::shared_ptr<rt::Animatable> playStayAcceptedWith(Gem& other);
    // From dest, the cell the gem has just left, to the centre of its own cell.
    virtual std::shared_ptr<rt::Timeline> playMoveAcceptedTo(const Cell& dest);
    // A nudge of 15 % of a cell toward dest and back.
    virtual std::shared_ptr<rt::Timeline> playMoveRejectedTo(const Cell& dest);
    // One cycle of the swap hint; the game screen repeats it.
    virtual std::shared_ptr<rt::Timeline> playMoveHighlightedSwap(const Cell& dest);
    virtual void stopMoveHighlightedSwap(const Cell& dest);
    virtual std::shared_ptr<rt::Timeline> playMoveHighlightedTap();
    virtual void stopMoveHighlightedTap();

private:
    // The nudge toward dest and back; the flag is set at the call or when the timeline starts.
    std::shared_ptr<rt::Timeline> nudgeToward(const Cell& dest, bool flagAtStart);
};

} // namespace match3
