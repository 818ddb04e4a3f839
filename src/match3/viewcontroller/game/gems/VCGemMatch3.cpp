/*
 * Gives the match-3 types their skins and replaces the base move plays with ones that know the
 * partner cell. The constructor fills the class filters, which chooseClass reads before the
 * function filters. A move play finds the match views of two cells, asks each for its motion
 * relative to the other, and joins the motions in one timeline through the base's together.
 */
#include "match3/viewcontroller/game/gems/VCGemMatch3.h"

#include "match3/model/game/Cell.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/types/Type.h"
#include "match3/model/game/gems/types/TypeBox.h"
#include "match3/model/game/gems/types/TypeChest.h"
#include "match3/model/game/gems/types/TypeCollectible.h"
#include "match3/model/game/gems/types/TypeCreeper.h"
#include "match3/model/game/gems/types/TypeDroppable.h"
#include "match3/model/game/gems/types/TypeGenerator.h"
#include "match3/model/game/gems/types/TypeInvisible.h"
#include "match3/model/game/gems/types/TypeMultiCell.h"
#include "match3/model/game/gems/types/TypeNormal.h"
#include "match3/model/game/gems/types/TypePowerBlocker.h"
#include "match3/model/game/gems/types/TypePowerful.h"
#include "match3/model/game/gems/types/TypeSpreader.h"
#include "match3/model/game/gems/types/TypeWrapper.h"
#include "match3/model/game/triggers/TriggerCombine.h"
#include "match3/view/game/gems/match3/VGemMatch3.h"
#include "match3/view/game/gems/match3/VGemMatch3TestBox.h"
#include "match3/view/game/gems/match3/VGemMatch3TestDisc.h"
#include "match3/view/game/gems/match3/VGemMatch3TestInvisible.h"
#include "match3/view/game/gems/match3/VGemMatch3TestMultiCell.h"
#include "match3/view/game/gems/match3/VGemMatch3TestSquare.h"
#include "match3/view/game/gems/match3/VGemMatch3TestWrapper.h"
#include "runtime/tween/Timeline.h"

#include <typeinfo>

namespace match3 {

// Filters match the exact class, so a new subclass of a listed type needs its own entry. Without
// one, and with no function filter choosing a skin, it gets the plain VGem, which fails the cast
// in matchViewOf and so plays no move.
VCGemMatch3::VCGemMatch3(CGameRun& run) : VCGem(run) {
    registerClassFilter<Type, VGemMatch3TestDisc>();
    registerClassFilter<TypeNormal, VGemMatch3TestDisc>();
    registerClassFilter<TypeCollectible, VGemMatch3TestDisc>();
    registerClassFilter<TypeBox, VGemMatch3TestBox>();
    registerClassFilter<TypeCreeper, VGemMatch3TestSquare>();
    registerClassFilter<TypeWrapper, VGemMatch3TestWrapper>();
    registerClassFilter<TypeDroppable, VGemMatch3TestDisc>();
    registerClassFilter<TypePowerful, VGemMatch3TestDisc>();
    registerClassFilter<TypePowerBlocker, VGemMatch3TestDisc>();
    registerClassFilter<TypeSpreader, VGemMatch3TestDisc>();
    registerClassFilter<TypeMultiCell, VGemMatch3TestMultiCell>();
    registerClassFilter<TypeInvisible, VGemMatch3TestInvisible>();
    registerClassFilter<TypeGenerator, VGemMatch3TestSquare>();
    registerClassFilter<TypeChest, VGemMatch3TestSquare>();
}

// Null for a null or empty cell, a gem without a board view, or a view that is not a VGemMatch3.
// The gem is read from the cell at the time of the call.
VGemMatch3* VCGemMatch3::matchViewOf(const Cell* cell) const {
    if (!cell || !cell->gem)
        return nullptr;
    return dynamic_cast<VGemMatch3*>(findVGemOnGrid(*cell->gem));
}

std::shared_ptr<rt::Animatable> VCGemMatch3::playMoveAccepted(const std::vector<Cell*>& cells, const Trigger* trigger) {
    std::vector<std::shared_ptr<rt::Animatable>> plays;
    // A move is a pair: lists of 0, 1 or 3 cells fall through to an empty timeline.
    if (cells.size() == 2) {
        Cell* a = cells[0];
        Cell* b = cells[1];
        VGemMatch3* va = matchViewOf(a);
        VGemMatch3* vb = matchViewOf(b);
        // The match is exact: a null trigger or a subclass of TriggerCombine takes the plain move
        // branch. In a combine the order of the cells matters: for {a, b} the gem of a plays the
        // combine and the gem of b plays the stay.
        if (trigger && typeid(*trigger) == typeid(TriggerCombine)) {
            if (va && b && b->gem)
                plays.push_back(va->playCombineAcceptedWith(*b->gem));
            if (vb && a && a->gem)
                plays.push_back(vb->playStayAcceptedWith(*a->gem));
        } else {
            // The targets cross, a's view going to b and b's to a. Each half stands alone, so if b
            // is empty only a's gem moves.
            if (va && b)
                plays.push_back(va->playMoveAcceptedTo(*b));
            if (vb && a)
                plays.push_back(vb->playMoveAcceptedTo(*a));
        }
    }
    return together(plays);
}

std::shared_ptr<rt::Animatable> VCGemMatch3::playMoveRejected(const std::vector<Cell*>& cells) {
    std::vector<std::shared_ptr<rt::Animatable>> plays;
    // Both cells must be non-null because each is dereferenced as the other's target; an empty
    // partner cell is fine.
    if (cells.size() == 2 && cells[0] && cells[1]) {
        if (VGemMatch3* va = matchViewOf(cells[0]))
            plays.push_back(va->playMoveRejectedTo(*cells[1]));
        if (VGemMatch3* vb = matchViewOf(cells[1]))
            plays.push_back(vb->playMoveRejectedTo(*cells[0]));
    }
    return together(plays);
}

} // namespace match3
