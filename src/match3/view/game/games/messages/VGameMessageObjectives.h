// The banner at the start of a level: "game.message.objectives" over the objectives panel.
#pragma once

#include "match3/view/game/games/messages/VGameMessage.h"

namespace match3 {

class VObjectives;

class VGameMessageObjectives : public VGameMessage {
public:
    explicit VGameMessageObjectives(CMain* cmain);

    std::shared_ptr<VObjectives> vobjectives;

    using VGameMessage::setup;
    void setup(const Data& data) override;

protected:
    void relayout() override;
};

} // namespace match3
