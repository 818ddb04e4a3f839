// The continue offer as a banner, with a quit and a continue button. The themes make it, but the
// game offers the continue through the dialog.
#pragma once

#include "match3/view/game/games/messages/VGameMessage.h"

#include <functional>

namespace orvane {
class Button;
}

namespace match3 {

class Booster;

class VGameMessageContinue : public VGameMessage {
public:
    using VGameMessage::VGameMessage;

    std::shared_ptr<Booster> booster;
    std::function<void(const std::shared_ptr<Booster>&, rt::DisplayObject*)> continueFn;
    std::function<void()> abandonFn;
    std::shared_ptr<orvane::Button> close;
    std::shared_ptr<orvane::Button> play;

    void addClose(const std::shared_ptr<orvane::Button>& button);
    void addPlay(const std::shared_ptr<orvane::Button>& button);
    using VGameMessage::setup;
    void setup(const Data& data) override;

protected:
    void relayout() override;
};

} // namespace match3
