#include "match3/controller/game/modifiers/CModifiers.h"

#include "match3/controller/game/modifiers/CModifierBase.h"
#include "match3/controller/game/modifiers/CModifierTicking.h"

#include <stdexcept>

namespace match3 {

using orvane::Promise;

namespace {

using ModifierList = std::vector<std::shared_ptr<CModifierBase>>;
using Step = Promise<void> (CModifierBase::*)();

// Runs the step of modifiers from `index` on; a promise handed back holds the next one until it
// is fulfilled, an empty one lets it run at once.
Promise<void> runFrom(const std::shared_ptr<const ModifierList>& list, std::size_t index, Step step) {
    for (; index < list->size(); ++index) {
        Promise<void> waiting = ((*list)[index].get()->*step)();
        if (waiting.valid())
            return waiting.then([list, index, step] { return runFrom(list, index + 1, step); });
    }
    return Promise<void>::resolvedWith();
}

} // namespace

CModifiers::CModifiers(CGameRun& run) : CGameController(run) {
    addModifier(std::make_shared<CModifierTicking>(run));
}

CModifiers::~CModifiers() = default;

void CModifiers::addModifier(std::shared_ptr<CModifierBase> modifier) {
    if (!modifier)
        throw std::logic_error("addModifier: no modifier");
    modifiers.push_back(std::move(modifier));
}

void CModifiers::init() {
    for (const auto& modifier : modifiers)
        modifier->init();
}

void CModifiers::beforeMove() {
    process(&CModifierBase::beforeMove);
}

Promise<void> CModifiers::endMove() {
    return process(&CModifierBase::afterMove);
}

Promise<void> CModifiers::onIdle() {
    return process(&CModifierBase::onIdle);
}

Promise<void> CModifiers::process(Step step) {
    // A pass runs over the chain as it was when it started.
    return runFrom(std::make_shared<const ModifierList>(modifiers), 0, step);
}

} // namespace match3
