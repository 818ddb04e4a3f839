// Creepers: after a move that left every creeper in view standing, one ordinary gem next to a
// creeper, drawn at random, becomes a creeper.
#pragma once

#include "match3/controller/game/modifiers/CModifierBase.h"

#include <functional>
#include <memory>
#include <vector>

namespace match3 {

class Gem;
class TypeCreeper;

class CModifierCreeper : public CModifierBase {
public:
    using Factory = std::function<std::shared_ptr<Gem>()>;

    CModifierCreeper(CGameRun& crun, Factory factory);
    ~CModifierCreeper() override;

    Factory factory;
    // The kind whose gems spread.
    std::shared_ptr<TypeCreeper> type;
    // The creepers in view when the last move started.
    std::vector<std::shared_ptr<Gem>> creepers;

    orvane::Promise<void> beforeMove() override;
    // Resolves after the next idle when a gem was taken over, else at once.
    orvane::Promise<void> afterMove() override;

protected:
    // Creepers whose cell is in the viewport, dying ones included, in index order.
    std::vector<std::shared_ptr<Gem>>& creepersInView(std::vector<std::shared_ptr<Gem>>& out) const;
};

} // namespace match3
