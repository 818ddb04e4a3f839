// The banner of a won level: "game.message.success".
#pragma once

#include "match3/view/game/games/messages/VGameMessage.h"

namespace match3 {

class VGameMessageSuccess : public VGameMessage {
public:
    using VGameMessage::VGameMessage;

    using VGameMessage::setup;
    void setup(const Data& data) override;
};

} // namespace match3
