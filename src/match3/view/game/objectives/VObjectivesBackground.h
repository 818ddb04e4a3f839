// The objectives panel over a background picture placed inside the panel's margins.
#pragma once

#include "match3/view/game/objectives/VObjectives.h"

namespace match3 {

class VObjectivesBackground : public VObjectives {
public:
    explicit VObjectivesBackground(CGameRun& crun, bool onlyUncompleteObjectives = false);

    std::shared_ptr<rt::DisplayObject> background;

    // Below the row; the theme adds it before it sizes the panel.
    void addBackground(std::shared_ptr<rt::DisplayObject> bg);
    void reposition() override;
};

} // namespace match3
