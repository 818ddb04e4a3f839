// The base of every controller the game object holds: the back-reference to the game, which
// outlives it, and disposal. Timers and promise callbacks of a controller hold its life token and
// do nothing once the controller is gone.
#pragma once

#include <memory>

namespace orvane {

class MiniGame;

class MiniGameController {
public:
    explicit MiniGameController(MiniGame* game) : game(game) {}
    virtual ~MiniGameController() = default;
    MiniGameController(const MiniGameController&) = delete;
    MiniGameController& operator=(const MiniGameController&) = delete;

    // Nothing here; controllers that hold listeners release them.
    virtual void dispose() {}

    MiniGame* const game;

protected:
    // Expires when the controller is destroyed (not when it is disposed).
    std::weak_ptr<void> lifeToken() const { return life_; }

private:
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace orvane
