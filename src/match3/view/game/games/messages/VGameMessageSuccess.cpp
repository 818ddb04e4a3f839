/*
 * Fills the base banner with the translated win text, then lays it out again.
 */
#include "match3/view/game/games/messages/VGameMessageSuccess.h"

#include "orvane/scene/text/Text.h"

namespace match3 {

void VGameMessageSuccess::setup(const Data& data) {
    VGameMessage::setup(data);
    if (label)
        label->setText(t("game.message.success"));
    relayout();
}

} // namespace match3
