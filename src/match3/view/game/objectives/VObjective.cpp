/*
 * Keeps the objective it is set up with and builds its label and completion mark, from the theme
 * where possible and as plain shapes otherwise. Without a prior setup the objective is null and
 * the plain ones are used.
 */
#include "match3/view/game/objectives/VObjective.h"

#include "match3/view/theme/Match3Theme.h"
#include "orvane/scene/text/Text.h"
#include "runtime/display/Quad.h"

namespace match3 {

VObjective::VObjective(CGameRun& crun) : VGameContainer(crun) {}

void VObjective::setup(const VObjectiveData& data) {
    game = data.game;
    mode = data.mode;
    objective = data.objective;
}

// Plays nothing here; callers must accept null.
std::shared_ptr<rt::Animatable> VObjective::playCollect(Cell&) {
    return nullptr;
}

// Null without a theme or with one of another type.
Match3Theme* VObjective::m3theme() const {
    return dynamic_cast<Match3Theme*>(theme.get());
}

void VObjective::addLabel() {
    if (auto* m3 = m3theme(); m3 && objective)
        label = m3->createObjectiveText(*objective, mode);
    else
        label = std::make_shared<orvane::Text>(100, 40);
    addChild(label);
}

void VObjective::addComplete() {
    if (auto* m3 = m3theme(); m3 && objective)
        complete = m3->createObjectiveComplete(*objective);
    else
        complete = std::make_shared<rt::Quad>(30, 30, 0x00FF00);
    // Starts hidden, since it marks completion.
    complete->setVisible(false);
    addChild(complete);
}

} // namespace match3
