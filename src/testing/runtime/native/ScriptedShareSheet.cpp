/*
 * Logs each share, holding on to its image, then takes the next scripted outcome and dispatches it
 * from a loop timer if the object still exists.
 */
#include "testing/runtime/native/ScriptedShareSheet.h"

#include "runtime/loop/Loop.h"

namespace rt {

void ScriptedShareSheet::share(const std::string& text, std::shared_ptr<const BitmapData> image) {
    shares_.push_back({text, std::move(image)});
    if (outcomes_.empty())
        return;
    Scripted next = std::move(outcomes_.front());
    outcomes_.pop_front();
    std::weak_ptr<int> life = life_;
    Loop::current().setTimeout(next.delayMs, [this, life, outcome = std::move(next.outcome)] {
        if (!life.expired())
            dispatchOutcome(outcome);
    });
}

} // namespace rt
