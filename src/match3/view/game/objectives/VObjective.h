// The base of every HUD item of the objectives: the level, the mode of the panel that made it (empty
// for the game screen's own items), the objective, and its icon, count and tick.
#pragma once

#include "match3/view/game/VGameContainer.h"
#include "runtime/tween/Animatable.h"

#include <memory>
#include <string>

namespace orvane {
class Text;
}

namespace match3 {

class Cell;
class Game;
class Match3Theme;
class Objective;

struct VObjectiveData {
    std::shared_ptr<Game> game;
    std::string mode;
    Objective* objective = nullptr;
};

class VObjective : public VGameContainer {
public:
    explicit VObjective(CGameRun& crun);

    std::shared_ptr<Game> game;
    std::string mode;
    Objective* objective = nullptr;
    // The icon, where flights land.
    std::shared_ptr<rt::DisplayObject> display;
    std::shared_ptr<orvane::Text> label;
    // Hidden until the objective is complete.
    std::shared_ptr<rt::DisplayObject> complete;

    using VGameContainer::setup;
    virtual void setup(const VObjectiveData& data);
    // A flight of what the cell's death counted; none here.
    virtual std::shared_ptr<rt::Animatable> playCollect(Cell& cell);
    virtual void reposition() {}

protected:
    virtual void addDisplay() {}
    virtual void addLabel();
    virtual void addComplete();
    // The theme as the match-3 one; none on a run without the game's app.
    Match3Theme* m3theme() const;
};

} // namespace match3
