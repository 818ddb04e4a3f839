// What the gem kinds' hooks use of the level run while it plays: its random stream and the
// gem controller's copy and hit. The rules engine's run implements it.
#pragma once

#include <memory>

namespace rt {
class Random;
}

namespace match3 {

class Death;
class Gem;

class BoardRun {
public:
    virtual ~BoardRun() = default;

    // The run's seeded stream: every draw of the rules goes through it.
    virtual rt::Random& random() = 0;
    // A new gem read again from the gem's template.
    virtual std::shared_ptr<Gem> clone(const Gem& gem) = 0;
    // Hits the gem with the death record; true when this hit makes it die.
    virtual bool kill(Gem& gem, std::shared_ptr<Death> death) = 0;
};

} // namespace match3
