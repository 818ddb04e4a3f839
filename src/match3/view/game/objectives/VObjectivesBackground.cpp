/*
 * Adds a picture behind the objectives row and resizes it with the panel.
 */
#include "match3/view/game/objectives/VObjectivesBackground.h"

#include "orvane/scene/containers/Container.h"

namespace match3 {

VObjectivesBackground::VObjectivesBackground(CGameRun& crun, bool onlyUncompleteObjectives)
    : VObjectives(crun, std::string(), onlyUncompleteObjectives) {}

// Replaces an earlier picture; null just removes it. Index 0 puts it beneath the wrapper, which
// the base constructor has already added. Its size is set at the next reposition.
void VObjectivesBackground::addBackground(std::shared_ptr<rt::DisplayObject> bg) {
    if (background)
        background->removeFromParent();
    background = std::move(bg);
    if (background)
        addChildAt(background, 0);
}

void VObjectivesBackground::reposition() {
    if (background) {
        background->setPosition(spacing.marginL, spacing.marginT);
        // Margins bound the picture, while the base class uses the padding to place the row.
        orvane::Container::setWidth(*background, w() - spacing.marginH());
        orvane::Container::setHeight(*background, h() - spacing.marginV());
    }
    VObjectives::reposition();
}

} // namespace match3
