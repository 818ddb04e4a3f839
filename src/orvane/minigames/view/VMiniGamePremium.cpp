/*
 * Writes the balance into the label; without a member the label keeps its text.
 */
#include "orvane/minigames/view/VMiniGamePremium.h"

#include "orvane/minigames/view/MiniGameAccount.h"

#include <string>

namespace orvane {

void VMiniGamePremium::update() {
    if (member)
        setTextLabel(std::to_string(member->premium()));
}

} // namespace orvane
