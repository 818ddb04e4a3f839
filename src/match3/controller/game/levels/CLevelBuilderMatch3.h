// The level builder of the match-3 run: it reads the level document into the run's game.
#pragma once

#include "match3/controller/game/levels/CLevelBuilder.h"

namespace match3 {

class CLevelBuilderMatch3 : public CLevelBuilder {
public:
    using CLevelBuilder::CLevelBuilder;

    void prepareGame() override;
};

} // namespace match3
