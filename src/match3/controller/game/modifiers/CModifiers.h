// The modifier chain of a run: ticking countdowns and creepers, once per move. Each step runs
// the modifiers in order, the next one once the previous one's promise is fulfilled.
#pragma once

#include "match3/controller/game/CGameController.h"
#include "orvane/promise/Promise.h"

#include <memory>
#include <vector>

namespace match3 {

class CModifierBase;

class CModifiers : public CGameController {
public:
    // Starts with the ticking modifier.
    explicit CModifiers(CGameRun& crun);
    ~CModifiers() override;

    std::vector<std::shared_ptr<CModifierBase>> modifiers;

    void addModifier(std::shared_ptr<CModifierBase> modifier);
    void init() override;

    // Each modifier's before-move step; the caller does not wait.
    virtual void beforeMove();
    // Each modifier's after-move step, in chain order; a rejection skips the rest.
    virtual orvane::Promise<void> endMove();
    virtual orvane::Promise<void> onIdle();

protected:
    using Step = orvane::Promise<void> (CModifierBase::*)();
    orvane::Promise<void> process(Step step);
};

} // namespace match3
