/*
 * Puts a panel of fixed size under a text label, building the panel on the first setup that has a
 * run and a fitting theme. Without a panel the banner keeps the base layout.
 */
#include "match3/view/game/games/messages/VGameMessageObjectives.h"

#include "match3/view/game/objectives/VObjectives.h"
#include "match3/view/theme/Match3Theme.h"
#include "orvane/scene/text/Text.h"

#include <cmath>

namespace match3 {

VGameMessageObjectives::VGameMessageObjectives(CMain* cmain) : VGameMessage(cmain) {
    spacing.gap = 30;
}

void VGameMessageObjectives::setup(const Data& data) {
    VGameMessage::setup(data);
    if (label)
        label->setText(t("game.message.objectives"));
    auto* m3 = dynamic_cast<Match3Theme*>(theme.get());
    // A later setup keeps the panel it already has. A theme of another class, a missing run or an
    // unset objectives maker leaves the banner with its text alone.
    if (!vobjectives && m3 && crun && Match3Theme::viewMakers().objectives) {
        vobjectives = m3->createVObjectivesMessage(*crun);
        addChild(vobjectives);
    }
    relayout();
}

void VGameMessageObjectives::relayout() {
    VGameMessage::relayout();
    if (!vobjectives)
        return;
    vobjectives->resize(600, 193);
    vobjectives->setX(std::floor((w() - 600) / 2));
    // The panel starts at the top padding, or below the label if there is one: padding 20, a label
    // 40 high and the gap of 30 put it at 90.
    double below = spacing.paddingT;
    if (label) {
        label->setY(spacing.paddingT);
        below = label->y() + orvane::Container::getHeight(*label) + spacing.gap;
    }
    vobjectives->setY(below);
}

} // namespace match3
